#include "bench/RawReplay.h"

#include "scpi_gen/Driver/InstrumentVisaLibrary.h"
#include "scpi_gen/Driver/PacketHeader.h"

CRawReplay::CRawReplay(const std::string& resource) : m_reply(70000)
{
    const InstrumentVisa& visa = InstrumentVisaLibrary();
    if (!visa.IsBound() || visa.OpenDefaultRM(&m_rm) < VI_SUCCESS)
        return;
    if (visa.Open(m_rm, resource.c_str(), VI_NO_LOCK, 5000, &m_vi) < VI_SUCCESS)
        m_vi = 0;
}

CRawReplay::~CRawReplay()
{
    const InstrumentVisa& visa = InstrumentVisaLibrary();
    if (m_vi != 0)
        visa.Close(m_vi);
    if (m_rm != 0)
        visa.Close(m_rm);
}

bool CRawReplay::Run(const std::vector<std::vector<std::uint8_t>>& requests)
{
    const InstrumentVisa& visa = InstrumentVisaLibrary();
    for (const auto& request : requests) {
        ViUInt32 n = 0;
        if (visa.Write(m_vi, request.data(), static_cast<ViUInt32>(request.size()), &n) < VI_SUCCESS)
            return false;
        ViUInt32 have = 0;
        while (have < kPacketHeaderSize) {
            if (visa.Read(m_vi, m_reply.data() + have, kPacketHeaderSize - have, &n) < VI_SUCCESS && n == 0)
                return false;
            have += n;
        }
        const ViUInt32 total = kPacketHeaderSize + DecodeHeader(m_reply.data(), have).dataLength;
        while (have < total) {
            if (visa.Read(m_vi, m_reply.data() + have, total - have, &n) < VI_SUCCESS && n == 0)
                return false;
            have += n;
        }
    }
    return true;
}

std::vector<std::vector<std::uint8_t>> LastRequests(const std::vector<qxsim::ExchangeEntry>& record, std::size_t count)
{
    std::vector<std::vector<std::uint8_t>> requests;
    for (auto e = record.rbegin(); e != record.rend() && requests.size() < count; ++e) {
        if (!e->IsEvent())
            requests.insert(requests.begin(), e->request);
    }
    return requests;
}
