#pragma once
// The full VISA flavour, libqrgvisa, loaded beside the core's functions this program is built
// with: the same names, so its functions are bound by lookup. A resource-manager session is open
// while the object lives.
#include <string>

#include "include/visa.h"
#include "platform/DynamicLibrary.h"

class CFlavourLibrary {
public:
    CFlavourLibrary();
    ~CFlavourLibrary();
    CFlavourLibrary(const CFlavourLibrary&) = delete;
    CFlavourLibrary& operator=(const CFlavourLibrary&) = delete;

    // Why the library or its resource manager is not there; empty when both are.
    const std::string& Failure() const { return m_failure; }

    // A session to resource with the time limit given; VI_NULL when the open failed.
    ViSession Open(const std::string& resource, ViUInt32 timeoutMs);
    // Writes message and reads its response; false when either failed.
    bool Query(ViSession vi, const std::string& message);

    ViStatus (*viLock)(ViSession, ViAccessMode, ViUInt32, ViConstKeyId, ViChar*) = nullptr;
    ViStatus (*viUnlock)(ViSession) = nullptr;
    ViStatus (*viEnableEvent)(ViSession, ViEventType, ViUInt16, ViEventFilter) = nullptr;
    ViStatus (*viDisableEvent)(ViSession, ViEventType, ViUInt16) = nullptr;
    ViStatus (*viWaitOnEvent)(ViSession, ViEventType, ViUInt32, ViPEventType, ViPEvent) = nullptr;
    ViStatus (*viClose)(ViObject) = nullptr;

private:
    qrg::CDynamicLibrary m_library;
    std::string m_failure;
    ViStatus (*viOpenDefaultRM)(ViPSession) = nullptr;
    ViStatus (*viOpen)(ViSession, ViConstRsrc, ViAccessMode, ViUInt32, ViPSession) = nullptr;
    ViStatus (*viSetAttribute)(ViObject, ViAttr, ViAttrState) = nullptr;
    ViStatus (*viWrite)(ViSession, ViConstBuf, ViUInt32, ViPUInt32) = nullptr;
    ViStatus (*viRead)(ViSession, ViPBuf, ViUInt32, ViPUInt32) = nullptr;
    ViSession m_rm = VI_NULL;
    char m_buffer[4096];
};
