#pragma once
// One instrument session through the library's VISA functions, closed when it goes away.
#include <cstdint>
#include <string>

#include "qrgvisa.h"

class CVisaSession {
public:
    CVisaSession() = default;
    ~CVisaSession();
    CVisaSession(const CVisaSession&) = delete;
    CVisaSession& operator=(const CVisaSession&) = delete;

    // There is no resource-manager session to open first: the library takes any value.
    ViStatus Open(const std::string& resource, std::uint32_t openTimeoutMs);
    ViStatus SetTimeout(std::uint32_t timeoutMs);
    ViStatus SetPacing(ViUInt16 pacing);

    // Writes the whole message (the caller adds the LF that completes it).
    ViStatus Write(const std::string& message);
    // Reads one whole response and removes its termination character. A long response
    // arrives in several reads (VI_SUCCESS_MAX_CNT) and is joined.
    ViStatus ReadResponse(std::string& response);

private:
    ViSession m_vi = VI_NULL;
};

// A VISA status as "VI_ERROR_TMO (0xBFFF0015)"; the number alone for codes it does not know.
std::string VisaStatusText(ViStatus status);
