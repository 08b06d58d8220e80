#pragma once
// A scripted instrument VISA library for tests and fuzz targets of the link: bind
// CScriptedInstrumentVisa::Table() where the product binds the real library.
//
// Requests: every viWrite is recorded byte for byte; each successful write takes the next
// scripted answer (if any) and makes its chunks arrive. viRead hands out arriving bytes as a
// socket-like library would: a chunk read in part gives VI_SUCCESS_MAX_CNT, the read that takes
// its last byte gives the chunk's status. A Stream chunk behaves like a healthy stream (the
// count filled: VI_SUCCESS_MAX_CNT; not filled: VI_ERROR_TMO). Nothing arriving gives
// VI_ERROR_TMO with no bytes. Every VI_ERROR_TMO advances the fake clock (installed as the
// platform tick) by the session's VI_ATTR_TMO_VALUE, so time limits pass without waiting.
// viClear discards what has arrived. Results of viWrite, viClear and viSetAttribute can be
// scripted call by call; every call is logged. A request with no scripted answer left is put to
// the responder, if one is set. Thread-safe; the newest instance is the library.
//
// Free of any test framework: a link that would wait for ever (an hour of fake time) is
// reported to the handler given at construction and then sees a lost connection.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Tick.h"
#include "scpi_gen/Driver/InstrumentVisa.h"
#include "scpi_gen/Driver/PacketHeader.h"

using ByteVector = std::vector<std::uint8_t>;

// The bytes of a reply packet: header (dataLength = the data's size unless announced is given) and data.
inline ByteVector ReplyBytes(std::uint16_t type, std::uint16_t status, const ByteVector& data = {}, std::uint8_t format = 0,
                         int announced = -1)
{
    PacketHeader header;
    header.type = type;
    header.status = status;
    header.dataLength = static_cast<std::uint16_t>(announced >= 0 ? announced : static_cast<int>(data.size()));
    header.format = format;
    ByteVector bytes(kPacketHeaderSize);
    EncodeHeader(header, bytes.data());
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

class CScriptedInstrumentVisa {
public:
    static constexpr ViSession kRm = 0x1000;
    static constexpr ViSession kVi = 0x2000;
    static constexpr ViStatus kStream = 1;  // chunk status: behave like a healthy byte stream
    static constexpr std::uint32_t kClockStart = 0xFFFFF000u;  // limits are measured across the wrap
    static constexpr std::uint32_t kEndlessWaitMs = 3600 * 1000;

    struct Chunk {
        ByteVector bytes;
        ViStatus status = kStream;
    };
    using Answer = std::vector<Chunk>;
    using Responder = std::function<Answer(const ByteVector& request)>;
    using EndlessWaitHandler = void (*)();

    explicit CScriptedInstrumentVisa(EndlessWaitHandler onEndlessWait) : m_onEndlessWait(onEndlessWait)
    {
        s_now = kClockStart;
        m_previous = s_current;
        s_current = this;
        m_previousTick = qrg::SetTickSource(&Now);
    }
    // A fake made inside the scope of another hands the library back to it when it ends.
    ~CScriptedInstrumentVisa()
    {
        qrg::SetTickSource(m_previousTick);
        s_current = m_previous;
    }
    CScriptedInstrumentVisa(const CScriptedInstrumentVisa&) = delete;
    CScriptedInstrumentVisa& operator=(const CScriptedInstrumentVisa&) = delete;

    static InstrumentVisa Table() { return BindInstrumentVisa<CScriptedInstrumentVisa>(); }
    static std::uint32_t Now() { return s_now.load(); }

    // Scripting, in the order the requests will be written.
    void Reply(const ByteVector& packet) { Script(Answer{{packet, kStream}}); }
    void Reply(Answer chunks) { Script(std::move(chunks)); }
    void NoReply() { Script(Answer{}); }
    // Answers every request that finds no scripted answer (none: such a request gets no reply).
    void SetResponder(Responder responder) { Lock lock(m_mutex); m_responder = std::move(responder); }
    void NextWrite(ViStatus result) { Lock lock(m_mutex); m_writeResults.push_back(result); }
    void NextClear(ViStatus result) { Lock lock(m_mutex); m_clearResults.push_back(result); }
    void NextSetAttribute(ViStatus result) { Lock lock(m_mutex); m_setResults.push_back(result); }
    // viWrite and viRead pause this long before they act, so that threads sharing the session
    // would get between each other's calls if nothing kept them apart.
    void PauseInTransfers(std::chrono::microseconds pause) { m_pause = pause; }
    ViStatus openRmStatus = VI_SUCCESS;
    ViStatus openStatus = VI_SUCCESS;

    // Recordings.
    std::vector<ByteVector> Requests() const { Lock lock(m_mutex); return m_requests; }
    std::vector<std::string> Calls() const { Lock lock(m_mutex); return m_calls; }
    std::size_t CallCount() const { Lock lock(m_mutex); return m_calls.size(); }
    std::size_t Count(const std::string& call) const
    {
        Lock lock(m_mutex);
        return static_cast<std::size_t>(std::count(m_calls.begin(), m_calls.end(), call));
    }
    std::string OpenedName() const { Lock lock(m_mutex); return m_openedName; }
    ViAccessMode OpenMode() const { Lock lock(m_mutex); return m_openMode; }
    ViUInt32 OpenTimeout() const { Lock lock(m_mutex); return m_openTimeout; }
    std::vector<ViSession> Closed() const { Lock lock(m_mutex); return m_closed; }
    ViUInt32 TmoValue() const { Lock lock(m_mutex); return m_tmo; }
    std::uint32_t Elapsed() const { return Now() - kClockStart; }
    // A request was written while an earlier reply had not been read to its end.
    bool Interleaved() const { Lock lock(m_mutex); return m_interleaved; }

private:
    template <typename Library>
    friend InstrumentVisa BindInstrumentVisa();  // binds the functions below
    using Lock = std::lock_guard<std::mutex>;

    void Script(Answer chunks) { Lock lock(m_mutex); m_answers.push_back(std::move(chunks)); }

    static CScriptedInstrumentVisa& Self() { return *s_current; }
    static ViStatus Pop(std::deque<ViStatus>& results)
    {
        if (results.empty())
            return VI_SUCCESS;
        const ViStatus result = results.front();
        results.pop_front();
        return result;
    }
    void Log(const char* call) { m_calls.emplace_back(call); }
    ViStatus TimedOut()
    {
        s_now += m_tmo;
        // A link that would wait for ever is reported instead of hanging the run.
        if (Elapsed() > kEndlessWaitMs) {
            m_onEndlessWait();
            return VI_ERROR_CONN_LOST;
        }
        return VI_ERROR_TMO;
    }

    static ViStatus QRG_VI_FUNC OpenDefaultRM(ViPSession vi)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viOpenDefaultRM");
        *vi = self.openRmStatus < VI_SUCCESS ? VI_NULL : kRm;
        return self.openRmStatus;
    }
    static ViStatus QRG_VI_FUNC Open(ViSession, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viOpen");
        self.m_openedName = name;
        self.m_openMode = mode;
        self.m_openTimeout = timeout;
        *vi = self.openStatus < VI_SUCCESS ? VI_NULL : kVi;
        return self.openStatus;
    }
    static ViStatus QRG_VI_FUNC Close(ViObject vi)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viClose");
        self.m_closed.push_back(vi);
        return VI_SUCCESS;
    }
    static ViStatus QRG_VI_FUNC GetAttribute(ViObject, ViAttr attribute, void* value)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viGetAttribute");
        if (attribute != VI_ATTR_TMO_VALUE)
            return VI_ERROR_NSUP_ATTR;
        *static_cast<ViUInt32*>(value) = self.m_tmo;
        return VI_SUCCESS;
    }
    static ViStatus QRG_VI_FUNC SetAttribute(ViObject, ViAttr attribute, ViAttrState value)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viSetAttribute");
        const ViStatus result = Pop(self.m_setResults);
        if (attribute == VI_ATTR_TMO_VALUE && result == VI_SUCCESS)
            self.m_tmo = static_cast<ViUInt32>(value);
        return result;
    }
    static ViStatus QRG_VI_FUNC Write(ViSession, ViConstBuf buf, ViUInt32 count, ViPUInt32 written)
    {
        CScriptedInstrumentVisa& self = Self();
        std::this_thread::sleep_for(self.m_pause.load());
        Lock lock(self.m_mutex);
        self.Log("viWrite");
        self.m_requests.emplace_back(buf, buf + count);
        const ViStatus result = Pop(self.m_writeResults);
        if (result != VI_SUCCESS)
            return result;
        *written = count;
        self.m_interleaved = self.m_interleaved || !self.m_arriving.empty();
        if (!self.m_answers.empty()) {
            for (Chunk& chunk : self.m_answers.front())
                self.m_arriving.push_back(std::move(chunk));
            self.m_answers.pop_front();
        } else if (self.m_responder) {
            for (Chunk& chunk : self.m_responder(self.m_requests.back()))
                self.m_arriving.push_back(std::move(chunk));
        }
        return VI_SUCCESS;
    }
    static ViStatus QRG_VI_FUNC Read(ViSession, ViPBuf buf, ViUInt32 count, ViPUInt32 delivered)
    {
        CScriptedInstrumentVisa& self = Self();
        std::this_thread::sleep_for(self.m_pause.load());
        Lock lock(self.m_mutex);
        self.Log("viRead");
        *delivered = 0;
        if (self.m_arriving.empty())
            return self.TimedOut();
        Chunk& chunk = self.m_arriving.front();
        const std::size_t n = std::min<std::size_t>(count, chunk.bytes.size());
        std::copy(chunk.bytes.begin(), chunk.bytes.begin() + static_cast<std::ptrdiff_t>(n), buf);
        chunk.bytes.erase(chunk.bytes.begin(), chunk.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        *delivered = static_cast<ViUInt32>(n);
        if (!chunk.bytes.empty())
            return VI_SUCCESS_MAX_CNT;
        const ViStatus status = chunk.status;
        self.m_arriving.pop_front();
        if (status == kStream)
            return n == count ? VI_SUCCESS_MAX_CNT : self.TimedOut();
        return status == VI_ERROR_TMO ? self.TimedOut() : status;
    }
    static ViStatus QRG_VI_FUNC Clear(ViSession)
    {
        CScriptedInstrumentVisa& self = Self();
        Lock lock(self.m_mutex);
        self.Log("viClear");
        const ViStatus result = Pop(self.m_clearResults);
        if (result == VI_SUCCESS)
            self.m_arriving.clear();
        return result;
    }

    static inline std::atomic<std::uint32_t> s_now{kClockStart};
    static inline CScriptedInstrumentVisa* s_current = nullptr;

    const EndlessWaitHandler m_onEndlessWait;
    mutable std::mutex m_mutex;
    CScriptedInstrumentVisa* m_previous = nullptr;
    qrg::TickSource m_previousTick = nullptr;
    std::deque<Answer> m_answers;
    Responder m_responder;
    std::deque<Chunk> m_arriving;
    std::deque<ViStatus> m_writeResults;
    std::deque<ViStatus> m_clearResults;
    std::deque<ViStatus> m_setResults;
    std::vector<ByteVector> m_requests;
    std::vector<std::string> m_calls;
    std::vector<ViSession> m_closed;
    std::string m_openedName;
    ViAccessMode m_openMode = 0;
    ViUInt32 m_openTimeout = 0;
    ViUInt32 m_tmo = 2000;  // the library's own default, until the link sets one
    bool m_interleaved = false;
    std::atomic<std::chrono::microseconds> m_pause{std::chrono::microseconds(0)};
};
