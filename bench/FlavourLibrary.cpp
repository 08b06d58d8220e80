#include "bench/FlavourLibrary.h"

CFlavourLibrary::CFlavourLibrary()
{
    if (!m_library.Open(QRG_FLAVOUR_LIBRARY)) {
        m_failure = "libqrgvisa did not load: " + m_library.LastError();
        return;
    }
    viLock = m_library.Function<decltype(viLock)>("viLock");
    viUnlock = m_library.Function<decltype(viUnlock)>("viUnlock");
    viEnableEvent = m_library.Function<decltype(viEnableEvent)>("viEnableEvent");
    viDisableEvent = m_library.Function<decltype(viDisableEvent)>("viDisableEvent");
    viWaitOnEvent = m_library.Function<decltype(viWaitOnEvent)>("viWaitOnEvent");
    viOpenDefaultRM = m_library.Function<decltype(viOpenDefaultRM)>("viOpenDefaultRM");
    viOpen = m_library.Function<decltype(viOpen)>("viOpen");
    viSetAttribute = m_library.Function<decltype(viSetAttribute)>("viSetAttribute");
    viWrite = m_library.Function<decltype(viWrite)>("viWrite");
    viRead = m_library.Function<decltype(viRead)>("viRead");
    viClose = m_library.Function<decltype(viClose)>("viClose");
    if (!viLock || !viUnlock || !viEnableEvent || !viDisableEvent || !viWaitOnEvent || !viOpenDefaultRM || !viOpen ||
        !viSetAttribute || !viWrite || !viRead || !viClose) {
        m_failure = "libqrgvisa lacks a function";
    } else if (viOpenDefaultRM(&m_rm) != VI_SUCCESS) {
        m_failure = "viOpenDefaultRM of libqrgvisa failed";
    }
}

CFlavourLibrary::~CFlavourLibrary()
{
    if (m_rm != VI_NULL)
        viClose(m_rm);  // and every session opened through it
}

ViSession CFlavourLibrary::Open(const std::string& resource, ViUInt32 timeoutMs)
{
    ViSession vi = VI_NULL;
    if (viOpen(m_rm, resource.c_str(), VI_NO_LOCK, VI_TMO_IMMEDIATE, &vi) != VI_SUCCESS)
        return VI_NULL;
    viSetAttribute(vi, VI_ATTR_TMO_VALUE, timeoutMs);
    return vi;
}

bool CFlavourLibrary::Query(ViSession vi, const std::string& message)
{
    ViUInt32 count = 0;
    return viWrite(vi, reinterpret_cast<ViConstBuf>(message.data()), static_cast<ViUInt32>(message.size()), &count) ==
               VI_SUCCESS &&
           viRead(vi, reinterpret_cast<ViPBuf>(m_buffer), sizeof m_buffer, &count) == VI_SUCCESS_TERM_CHAR;
}
