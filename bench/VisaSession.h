#pragma once
// A session through the VISA functions on a resource, in the pacing setting given: the whole
// road an application's request takes, libqxvisa.so included.
#include <string>
#include <vector>

#include "include/qrgvisa.h"

class CVisaSession {
public:
    CVisaSession() : m_buffer(200000) {}
    ~CVisaSession() { Close(); }
    CVisaSession(const CVisaSession&) = delete;
    CVisaSession& operator=(const CVisaSession&) = delete;

    // Opens resource and gives the session the pacing setting (QRG_ATTR_PACING); returns an
    // empty text, or why it failed.
    std::string Open(const std::string& resource, ViUInt16 pacing);
    void Close();
    ViSession Handle() const { return m_vi; }

    // Writes message and reads one response into Response(); false when either failed.
    bool Query(const std::string& message);
    bool Send(const std::string& message);
    std::string Response() const { return std::string(m_buffer.data(), m_nResponse); }

private:
    ViSession m_vi = VI_NULL;
    std::vector<char> m_buffer;
    ViUInt32 m_nResponse = 0;
};
