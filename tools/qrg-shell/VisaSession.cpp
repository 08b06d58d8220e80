#include "tools/qrg-shell/VisaSession.h"

#include <vector>

CVisaSession::~CVisaSession()
{
    Close();
}

ViStatus CVisaSession::Open(const std::string& resource, std::uint32_t openTimeoutMs)
{
    m_strResource = resource;
    m_nOpenTimeoutMs = openTimeoutMs;
    return viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, openTimeoutMs, &m_vi);
}

ViStatus CVisaSession::Reopen()
{
    Close();
    ViStatus status = viOpen(VI_NULL, m_strResource.c_str(), VI_NO_LOCK, m_nOpenTimeoutMs, &m_vi);
    if (status >= VI_SUCCESS && m_nTimeoutMs != 0) {
        status = SetTimeout(m_nTimeoutMs);
    }
    for (const auto& attribute : m_ownAttributes) {
        if (status >= VI_SUCCESS) {
            status = viSetAttribute(m_vi, attribute.first, attribute.second);
        }
    }
    return status;
}

void CVisaSession::Close()
{
    if (m_vi != VI_NULL) {
        viClose(m_vi);
        m_vi = VI_NULL;
    }
}

ViStatus CVisaSession::SetTimeout(std::uint32_t timeoutMs)
{
    const ViStatus status = viSetAttribute(m_vi, VI_ATTR_TMO_VALUE, timeoutMs);
    if (status >= VI_SUCCESS) {
        m_nTimeoutMs = timeoutMs;
    }
    return status;
}

ViStatus CVisaSession::GetTimeout(std::uint32_t& timeoutMs) const
{
    ViUInt32 value = 0;
    const ViStatus status = viGetAttribute(m_vi, VI_ATTR_TMO_VALUE, &value);
    timeoutMs = value;
    return status;
}

ViStatus CVisaSession::SetOwnAttribute(ViAttr attribute, ViUInt16 value)
{
    const ViStatus status = viSetAttribute(m_vi, attribute, value);
    if (status >= VI_SUCCESS) {
        m_ownAttributes.emplace_back(attribute, value);
    }
    return status;
}

ViStatus CVisaSession::Write(const std::string& message)
{
    std::size_t done = 0;
    while (done < message.size()) {
        ViUInt32 accepted = 0;
        const ViStatus status = viWrite(m_vi, reinterpret_cast<ViConstBuf>(message.data() + done),
                                        static_cast<ViUInt32>(message.size() - done), &accepted);
        if (status < VI_SUCCESS) {
            return status;
        }
        if (accepted == 0) {
            return VI_ERROR_IO;  // nothing taken and no reason given: do not spin
        }
        done += accepted;
    }
    return VI_SUCCESS;
}

ViStatus CVisaSession::ReadResponse(std::string& response)
{
    response.clear();
    std::vector<ViByte> chunk(65536);
    for (;;) {
        ViUInt32 count = 0;
        const ViStatus status = viRead(m_vi, chunk.data(), static_cast<ViUInt32>(chunk.size()), &count);
        if (status < VI_SUCCESS) {
            return status;
        }
        response.append(reinterpret_cast<const char*>(chunk.data()), count);
        if (status != VI_SUCCESS_MAX_CNT) {
            break;
        }
    }
    if (!response.empty() && response.back() == '\n') {
        response.pop_back();
    }
    return VI_SUCCESS;
}
