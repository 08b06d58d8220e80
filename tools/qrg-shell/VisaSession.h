#pragma once
// One instrument session through the library's VISA functions, closed when it goes away.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "qrgvisa.h"

class CVisaSession {
public:
    CVisaSession() = default;
    ~CVisaSession();
    CVisaSession(const CVisaSession&) = delete;
    CVisaSession& operator=(const CVisaSession&) = delete;

    // There is no resource-manager session to open first: the library takes any value.
    ViStatus Open(const std::string& resource, std::uint32_t openTimeoutMs);
    // Closes the session (if open) and opens the same resource again: the instrument starts up
    // as after any open. The time limit and the library's own attributes set last are set again.
    ViStatus Reopen();
    void Close();

    const std::string& Resource() const { return m_strResource; }

    ViStatus SetTimeout(std::uint32_t timeoutMs);
    // The library's own session attributes (QRG_ATTR_PACING, QRG_ATTR_ANSWERS).
    ViStatus SetOwnAttribute(ViAttr attribute, ViUInt16 value);
    ViStatus GetTimeout(std::uint32_t& timeoutMs) const;

    // Writes the whole message (the caller adds the LF that completes it).
    ViStatus Write(const std::string& message);
    // Reads one whole response, within the time limit set, and removes its termination
    // character. A long response arrives in several reads (VI_SUCCESS_MAX_CNT) and is joined.
    ViStatus ReadResponse(std::string& response);

private:
    ViSession m_vi = VI_NULL;
    std::string m_strResource;
    std::uint32_t m_nOpenTimeoutMs = 0;
    std::uint32_t m_nTimeoutMs = 0;  // 0: none set
    std::vector<std::pair<ViAttr, ViUInt16>> m_ownAttributes;  // as set, to set again on a reopen
};
