#include "sim/ExchangeLog.h"

#include <chrono>

#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "sim/ParamExchange.h"
#include "sim/PacketText.h"

namespace qxsim {
namespace {

CDevCommand Packet(const std::vector<std::uint8_t>& bytes)
{
    CDevCommand packet(0);
    packet.Assign(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return packet;
}

std::vector<double> Values(const std::vector<std::uint8_t>& bytes)
{
    const CDevCommand packet = Packet(bytes);
    const CParamExchange exchange(packet);
    std::vector<double> values;
    for (std::size_t i = 0; i < exchange.Count(); ++i)
        values.push_back(exchange.GetSigned(i));
    return values;
}

}  // namespace

std::uint16_t ExchangeEntry::Type() const { return request.size() >= 4 ? Packet(request).GetType() : 0xFFFF; }
std::uint16_t ExchangeEntry::Parameter() const { return Packet(request).GetParamCode(); }
std::uint16_t ExchangeEntry::Status() const { return answer.size() >= 6 ? Packet(answer).GetStatus() : 0xFFFF; }
std::vector<double> ExchangeEntry::RequestValues() const { return Values(request); }
std::vector<double> ExchangeEntry::AnswerValues() const { return Values(answer); }

std::string ExchangeEntry::Text() const
{
    const std::string prefix = "#" + std::to_string(connection) + " ";
    if (IsEvent())
        return prefix + "-- " + note;
    std::string text = prefix + "> " + DescribePacket(request, false) + "\n" + prefix;
    text += answered ? "< " + DescribePacket(answer, true) : std::string("< (no answer)");
    if (!note.empty())
        text += "  [" + note + "]";
    return text;
}

CExchangeLog::CExchangeLog(std::size_t limit, TraceSink trace) : m_nLimit(limit), m_Trace(std::move(trace)) {}

void CExchangeLog::AddExchange(ExchangeEntry entry) { Add(std::move(entry)); }

void CExchangeLog::AddEvent(unsigned connection, const std::string& note)
{
    ExchangeEntry entry;
    entry.connection = connection;
    entry.note = note;
    Add(std::move(entry));
}

void CExchangeLog::Add(ExchangeEntry entry)
{
    std::lock_guard<std::mutex> hold(m_lock);
    entry.sequence = m_nNext++;
    // Trace under the lock, so that lines appear in record order.
    if (m_Trace)
        m_Trace(entry.Text());
    m_Entries.push_back(std::move(entry));
    while (m_Entries.size() > m_nLimit)
        m_Entries.pop_front();
    m_Added.notify_all();
}

std::vector<ExchangeEntry> CExchangeLog::Snapshot() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return {m_Entries.begin(), m_Entries.end()};
}

void CExchangeLog::Clear()
{
    std::lock_guard<std::mutex> hold(m_lock);
    m_Entries.clear();
}

bool CExchangeLog::WaitFor(const std::function<bool(const std::vector<ExchangeEntry>&)>& predicate,
                           std::uint32_t timeoutMs) const
{
    std::unique_lock<std::mutex> hold(m_lock);
    return m_Added.wait_for(hold, std::chrono::milliseconds(timeoutMs), [&] {
        return predicate(std::vector<ExchangeEntry>(m_Entries.begin(), m_Entries.end()));
    });
}

}  // namespace qxsim
