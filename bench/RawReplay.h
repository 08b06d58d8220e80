#pragma once
// The simulator's own share of an exchange sequence: the same request packets sent again on a
// session of the instrument VISA library alone (no SCPI, no device), each reply read whole.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/ExchangeLog.h"

class CRawReplay {
public:
    // Opens a second connection to the simulator (resource without the "::QRG" tag).
    explicit CRawReplay(const std::string& resource);
    ~CRawReplay();
    CRawReplay(const CRawReplay&) = delete;
    CRawReplay& operator=(const CRawReplay&) = delete;

    bool IsOpen() const { return m_vi != 0; }
    // Sends every request and reads its reply; false when an exchange failed.
    bool Run(const std::vector<std::vector<std::uint8_t>>& requests);

private:
    std::uint32_t m_rm = 0;
    std::uint32_t m_vi = 0;
    std::vector<std::uint8_t> m_reply;
};

// The requests of the last count exchanges in the record.
std::vector<std::vector<std::uint8_t>> LastRequests(const std::vector<qxsim::ExchangeEntry>& record, std::size_t count);
