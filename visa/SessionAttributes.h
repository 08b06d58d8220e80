#pragma once
// The attributes of a session in the flavour. The core keeps four of them (VI_ATTR_TMO_VALUE,
// VI_ATTR_TERMCHAR, QRG_ATTR_PACING, QRG_ATTR_ANSWERS) and the flavour passes them on; it keeps
// the others itself, with the VISA standard's defaults, or answers them from the resource name;
// the events keep VI_ATTR_MAX_QUEUE_LENGTH.
// An attribute that is only read refuses a set with VI_ERROR_ATTR_READONLY; one the session does
// not have gives VI_ERROR_NSUP_ATTR.
#include <atomic>

#include "include/qrgvisa.h"

class CGenericDevice;
class CVisaSession;

struct CSessionAttributes {
    // Kept only: reads end at the response's end either way, and a write's message is complete at
    // its LF.
    std::atomic<ViBoolean> termCharEnabled{VI_FALSE};
    std::atomic<ViBoolean> sendEnd{VI_TRUE};
    std::atomic<ViBoolean> suppressEnd{VI_FALSE};
    std::atomic<ViUInt16> ioProtocol{VI_PROT_NORMAL};
    std::atomic<ViUInt64> userData{0};
    // The modes of the formatted I/O buffers.
    std::atomic<ViUInt16> writeBufferMode{VI_FLUSH_WHEN_FULL};
    std::atomic<ViUInt16> readBufferMode{VI_FLUSH_DISABLE};
};

// A null destination gives VI_ERROR_USER_BUF.
ViStatus GetSessionAttribute(CVisaSession& session, ViAttr attribute, void* destination);
ViStatus SetSessionAttribute(CVisaSession& session, ViAttr attribute, ViAttrState value);

// What a session of the flavour starts with where the core's defaults are those of libqrgscpi:
// the standard's time limit of 2000 ms, fast pacing and the IEEE 488.2 answer form.
constexpr ViUInt32 kFlavourTimeoutMs = 2000;
ViStatus SetFlavourDefaults(CGenericDevice& device);
