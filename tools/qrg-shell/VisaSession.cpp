#include "tools/qrg-shell/VisaSession.h"

#include <cstdio>
#include <vector>

CVisaSession::~CVisaSession()
{
    if (m_vi != VI_NULL) {
        viClose(m_vi);
    }
}

ViStatus CVisaSession::Open(const std::string& resource, std::uint32_t openTimeoutMs)
{
    return viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, openTimeoutMs, &m_vi);
}

ViStatus CVisaSession::SetTimeout(std::uint32_t timeoutMs)
{
    return viSetAttribute(m_vi, VI_ATTR_TMO_VALUE, timeoutMs);
}

ViStatus CVisaSession::SetPacing(ViUInt16 pacing)
{
    return viSetAttribute(m_vi, QRG_ATTR_PACING, pacing);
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

std::string VisaStatusText(ViStatus status)
{
    struct Name {
        ViStatus status;
        const char* text;
    };
    static const Name kNames[] = {
        {VI_SUCCESS, "VI_SUCCESS"},
        {VI_SUCCESS_TERM_CHAR, "VI_SUCCESS_TERM_CHAR"},
        {VI_SUCCESS_MAX_CNT, "VI_SUCCESS_MAX_CNT"},
        {VI_ERROR_SYSTEM_ERROR, "VI_ERROR_SYSTEM_ERROR"},
        {VI_ERROR_INV_OBJECT, "VI_ERROR_INV_OBJECT"},
        {VI_ERROR_RSRC_NFOUND, "VI_ERROR_RSRC_NFOUND"},
        {VI_ERROR_INV_RSRC_NAME, "VI_ERROR_INV_RSRC_NAME"},
        {VI_ERROR_TMO, "VI_ERROR_TMO"},
        {VI_ERROR_NSUP_ATTR, "VI_ERROR_NSUP_ATTR"},
        {VI_ERROR_NSUP_ATTR_STATE, "VI_ERROR_NSUP_ATTR_STATE"},
        {VI_ERROR_ABORT, "VI_ERROR_ABORT"},
        {VI_ERROR_RAW_RD_PROT_VIOL, "VI_ERROR_RAW_RD_PROT_VIOL"},
        {VI_ERROR_IO, "VI_ERROR_IO"},
        {VI_ERROR_ALLOC, "VI_ERROR_ALLOC"},
        {VI_ERROR_USER_BUF, "VI_ERROR_USER_BUF"},
        {VI_ERROR_NIMPL_OPER, "VI_ERROR_NIMPL_OPER"},
        {VI_ERROR_CONN_LOST, "VI_ERROR_CONN_LOST"},
    };
    char number[16];
    std::snprintf(number, sizeof number, "0x%08X", static_cast<unsigned>(status));
    for (const Name& name : kNames) {
        if (name.status == status) {
            return std::string(name.text) + " (" + number + ")";
        }
    }
    return number;
}
