#include "sim/Connection.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace qxsim {
namespace {

namespace net = qrg::net;

using Clock = std::chrono::steady_clock;

constexpr int kPollSliceMs = 20;
constexpr std::size_t kReceiveChunk = 65536;
constexpr std::uint32_t kDefaultGarbage = 16;

double MsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<std::uint8_t> Noise(std::uint32_t count)
{
    static thread_local std::mt19937 random{std::random_device{}()};
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    if (bytes.size() >= 2 && bytes[0] == 0xAA && bytes[1] == 0x55)
        bytes[0] = 0;  // noise must not pass for a packet
    return bytes;
}

// Marks a round waiting for a trigger for as long as it waits.
class CArmed {
public:
    explicit CArmed(CFrontPanel& panel) : m_Panel(panel) { m_Panel.Arm(); }
    ~CArmed() { m_Panel.Disarm(); }
    CArmed(const CArmed&) = delete;
    CArmed& operator=(const CArmed&) = delete;

private:
    CFrontPanel& m_Panel;
};

}  // namespace

CConnection::CConnection(net::SocketHandle fd, unsigned id, ServerShared& shared)
    : m_fd(fd), m_nId(id), m_Shared(shared), m_Session(shared.personality, shared.panel)
{
    m_Thread = std::thread([this] { Run(); });
}

CConnection::~CConnection()
{
    Interrupt();
    if (m_Thread.joinable())
        m_Thread.join();
    net::CloseSocket(m_fd);
}

void CConnection::Interrupt() { net::ShutdownSocket(m_fd); }

void CConnection::Run()
{
    m_Shared.log.AddEvent(m_nId, "connected");
    std::vector<std::uint8_t> pending;
    std::vector<std::uint8_t> chunk(kReceiveChunk);
    auto lastInput = Clock::now();
    bool open = true;
    while (open && !m_Shared.stop) {
        const int ready = net::PollSocket(m_fd, POLLIN, kPollSliceMs);
        const int pollError = ready < 0 ? net::LastError() : 0;
        if (ready < 0 && pollError != EINTR) {
            m_Shared.log.AddEvent(m_nId, std::string("poll failed: ") + std::strerror(pollError));
            break;
        }
        if (ready <= 0) {
            if (!pending.empty() && MsSince(lastInput) > m_Shared.personality.incompleteMs) {
                m_Shared.log.AddEvent(m_nId, "incomplete request discarded: " + std::to_string(pending.size()) +
                                                 " bytes and nothing more for " +
                                                 std::to_string(m_Shared.personality.incompleteMs) + " ms");
                pending.clear();
            }
            continue;
        }
        const std::ptrdiff_t got = net::ReceiveBytes(m_fd, chunk.data(), chunk.size());
        const int error = got < 0 ? net::LastError() : 0;
        if (got == 0 || (got < 0 && error != EINTR && !net::IsWouldBlock(error))) {
            // The server shuts connections down when it stops; the flag is set before that.
            const char* why = m_Shared.stop ? "closed: the simulator stops" : "closed by the client";
            m_Shared.log.AddEvent(m_nId, got == 0 ? why : std::string("receive failed: ") + std::strerror(error));
            break;
        }
        if (got < 0)
            continue;
        pending.insert(pending.end(), chunk.begin(), chunk.begin() + got);
        lastInput = Clock::now();
        while (open && pending.size() >= kPacketHeaderSize) {
            const PacketHeader header = DecodeHeader(pending.data(), pending.size());
            if (header.signature != kPacketSignature) {
                // Without a valid signature there is no telling where the next packet starts.
                char first[8];
                std::snprintf(first, sizeof first, "%02X %02X", pending[0], pending[1]);
                m_Shared.log.AddEvent(m_nId, std::string("bad packet: signature bytes ") + first +
                                                 " instead of AA 55; dropping the connection");
                open = false;
                break;
            }
            const std::size_t total = kPacketHeaderSize + header.dataLength;
            if (pending.size() < total)
                break;
            std::vector<std::uint8_t> request(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(total));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(total));
            open = Serve(std::move(request));
        }
    }
    // The peer sees the end at once, even before the server reaps this connection.
    net::ShutdownSocket(m_fd);
    m_bFinished = true;
}

bool CConnection::Serve(std::vector<std::uint8_t> bytes)
{
    CDevCommand request(QX_TEST);
    request.Assign(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    const std::uint16_t type = request.GetType();
    const std::uint16_t parameter = type == QX_SET || type == QX_GET ? request.GetParamCode() : 0xFFFF;

    ExchangeEntry entry;
    entry.connection = m_nId;
    entry.request = std::move(bytes);
    const std::optional<FaultRule> fault = m_Shared.faults.Take(type, parameter);
    if (fault) {
        entry.note = "fault: " + DescribeFault(*fault);
        if (!Sleep(fault->delayMs))
            return false;
    }

    std::unique_ptr<CDevCommand> answer;
    if (fault && fault->kind == FaultKind::kStatus)
        answer = EchoWithStatus(request, fault->status);
    else if (type == QX_RUN)
        answer = RunRound(entry.note);
    else
        answer = m_Session.Answer(request);
    if (!answer) {
        m_Shared.log.AddExchange(std::move(entry));
        return !m_Shared.stop;
    }

    std::vector<std::uint8_t> out(answer->GetBuffer(), answer->GetBuffer() + answer->GetSize());
    switch (fault ? fault->kind : FaultKind::kDelay) {
    case FaultKind::kNoAnswer:
        m_Shared.log.AddExchange(std::move(entry));
        return true;
    case FaultKind::kDropConnection:
        m_Shared.log.AddExchange(std::move(entry));
        return false;
    case FaultKind::kWrongSignature:
        out[0] = 0x5A;
        out[1] = 0x5A;
        break;
    case FaultKind::kTruncated: {
        const std::size_t keep = fault->bytes != 0 ? fault->bytes : std::max<std::size_t>(1, out.size() / 2);
        out.resize(std::min(keep, out.size() - 1));
        break;
    }
    case FaultKind::kGarbage:
        out = Noise(fault->bytes != 0 ? fault->bytes : kDefaultGarbage);
        break;
    default:
        break;
    }
    entry.answered = true;
    entry.answer = out;
    // Recorded before it leaves, so that a client that has its answer finds it in the record.
    m_Shared.log.AddExchange(std::move(entry));
    return SendAll(out);
}

std::unique_ptr<CDevCommand> CConnection::RunRound(std::string& note)
{
    const RoundPlan plan = m_Session.PlanRound();
    const double roundMs =
        std::min(plan.points * plan.dwellNs / 1e6, static_cast<double>(m_Shared.personality.maxRoundMs));
    const std::uint32_t steps = plan.triggerPerPoint ? plan.points : 1;
    for (std::uint32_t step = 0; step < steps; ++step) {
        if (plan.waitsForTrigger && !WaitForTrigger(note))
            return nullptr;
        if (WaitOnSocket(roundMs / steps) != Wake::kTimeout) {
            note += (note.empty() ? "" : "; ") + std::string("round given up: the client sent more or left");
            return nullptr;
        }
    }
    return m_Session.RoundAnswer();
}

bool CConnection::WaitForTrigger(std::string& note)
{
    const std::uint64_t before = m_Shared.panel.TriggerCount();
    CArmed armed(m_Shared.panel);
    while (m_Shared.panel.TriggerCount() == before) {
        if (WaitOnSocket(kPollSliceMs) != Wake::kTimeout) {
            note += (note.empty() ? "" : "; ") + std::string("trigger wait given up: the client sent more or left");
            return false;
        }
    }
    return true;
}

CConnection::Wake CConnection::WaitOnSocket(double ms)
{
    const auto start = Clock::now();
    for (;;) {
        if (m_Shared.stop)
            return Wake::kStop;
        const double left = ms - MsSince(start);
        if (left <= 0)
            return Wake::kTimeout;
        const int slice = static_cast<int>(std::min<double>(std::ceil(left), kPollSliceMs));
        if (net::PollSocket(m_fd, POLLIN, slice) > 0)
            return Wake::kInput;
    }
}

bool CConnection::Sleep(std::uint32_t ms)
{
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (!m_Shared.stop && Clock::now() < end)
        std::this_thread::sleep_for(std::min<Clock::duration>(end - Clock::now(), std::chrono::milliseconds(10)));
    return !m_Shared.stop;
}

bool CConnection::SendAll(const std::vector<std::uint8_t>& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const std::ptrdiff_t n = net::SendBytes(m_fd, bytes.data() + sent, bytes.size() - sent);
        const int error = n < 0 ? net::LastError() : 0;
        if (error == EINTR)
            continue;
        if (n <= 0) {
            m_Shared.log.AddEvent(m_nId, std::string("send failed: ") + std::strerror(error));
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace qxsim
