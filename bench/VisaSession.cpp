#include "bench/VisaSession.h"

std::string CVisaSession::Open(const std::string& resource, ViUInt16 pacing)
{
    if (viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &m_vi) != VI_SUCCESS) {
        m_vi = VI_NULL;
        return "viOpen on " + resource + " failed";
    }
    if (viSetAttribute(m_vi, QRG_ATTR_PACING, pacing) != VI_SUCCESS)
        return "the pacing setting was refused";
    return {};
}

void CVisaSession::Close()
{
    if (m_vi != VI_NULL)
        viClose(m_vi);
    m_vi = VI_NULL;
}

bool CVisaSession::Send(const std::string& message)
{
    ViUInt32 written = 0;
    return viWrite(m_vi, reinterpret_cast<ViConstBuf>(message.data()), static_cast<ViUInt32>(message.size()),
                   &written) == VI_SUCCESS &&
           written == message.size();
}

bool CVisaSession::Query(const std::string& message)
{
    m_nResponse = 0;
    if (!Send(message))
        return false;
    const ViStatus status = viRead(m_vi, reinterpret_cast<ViPBuf>(m_buffer.data()),
                                   static_cast<ViUInt32>(m_buffer.size()), &m_nResponse);
    return status == VI_SUCCESS_TERM_CHAR;
}
