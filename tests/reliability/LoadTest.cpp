// Many sessions at once, each on its own simulated generator, each driven by several application
// threads: every answer must match its query, in order, with nothing lost and nothing mixed
// between sessions. And the session registry under concurrent opens, closes and calls on handles
// that are being closed. Both in either pacing setting of the sessions' workers.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SimSession.h"

namespace {

constexpr int kMessagesPerSession = 2000;
constexpr int kSessions = 64;
constexpr int kWriters = 3;        // application threads writing to one session
constexpr int kQueriesPerMessage = 6;
constexpr int kMaxOutstanding = 200;  // messages a session's writers may be ahead of its reader
constexpr ViUInt32 kReadLimitMs = 30000;

// Each query of a message belongs to one of four answer classes; the classes of a message's six
// queries spell, in base 4, which writer sent it and its number (modulo 1024) in that writer's
// sequence. So the reader can tell from an answer alone which message it answers.
enum AnswerClass { kIdentity, kVersion, kError, kNumber };

std::string MessageFor(int writer, int sequence)
{
    int code = writer * 1024 + sequence % 1024;
    std::string message;
    for (int i = 0; i < kQueriesPerMessage; ++i, code /= 4) {
        if (i > 0)
            message += ';';
        switch (code % 4) {
        case kIdentity: message += "*IDN?"; break;
        case kVersion: message += "SYST:VERS?"; break;
        case kError: message += "SYST:ERR?"; break;
        default: message += sequence % 16 == 0 ? "*STB?" : "SYST:ERR:COUN?"; break;  // *STB? asks the instrument
        }
    }
    return message + "\n";
}

// The writer and sequence number (modulo 1024) an answer belongs to, or -1 when the answer is not
// one this session's messages can produce.
int DecodeAnswer(const std::string& answer, const std::string& identity)
{
    if (answer.empty() || answer.back() != '\n')
        return -1;
    int code = 0;
    int weight = 1;
    std::size_t start = 0;
    for (int i = 0; i < kQueriesPerMessage; ++i, weight *= 4) {
        const std::size_t end = i + 1 < kQueriesPerMessage ? answer.find(';', start) : answer.size() - 1;
        if (end == std::string::npos)
            return -1;
        const std::string field = answer.substr(start, end - start);
        start = end + 1;
        int cls = -1;
        if (field == identity)
            cls = kIdentity;
        else if (field == "\"1999.0\"")
            cls = kVersion;
        else if (field == "+0,\"No error\"")
            cls = kError;
        else if (!field.empty() && field.find_first_not_of("0123456789") == std::string::npos)
            cls = kNumber;
        if (cls < 0)
            return -1;
        code += cls * weight;
    }
    return start == answer.size() ? code : -1;
}

struct LoadedSession {
    std::unique_ptr<qxsim::CSimServer> sim;
    ViSession vi = 0;
    std::string identity;
    std::vector<std::string> failures;  // the reader's
    std::mutex flow;                    // guards the three below
    std::condition_variable progressed;  // an answer came, or the reader gave up
    int answered = 0;
    int written = 0;
    bool failed = false;  // the reader gave up: the writers stop too

    // Waits (without taking the processor from the sessions) until the writers may be one
    // message further ahead of the reader; false when the reader gave up or nothing came.
    bool WaitForRoom()
    {
        std::unique_lock<std::mutex> hold(flow);
        // Every read ends within its limit, with an answer or by giving up; twice that is ample.
        if (!progressed.wait_for(hold, std::chrono::milliseconds(2 * kReadLimitMs),
                                 [&] { return failed || written - answered < kMaxOutstanding; })) {
            ADD_FAILURE() << "session " << identity << ": no answer came for too long";
        }
        return !failed && written - answered < kMaxOutstanding;
    }
    void Note(int& counter)
    {
        {
            const std::lock_guard<std::mutex> hold(flow);
            ++counter;
        }
        progressed.notify_all();
    }
    void GiveUp()
    {
        {
            const std::lock_guard<std::mutex> hold(flow);
            failed = true;
        }
        progressed.notify_all();
    }
};

void WriteMessages(LoadedSession& s, int writer, int count)
{
    for (int sequence = 0; sequence < count; ++sequence) {
        if (!s.WaitForRoom())
            return;
        const std::string message = MessageFor(writer, sequence);
        ViUInt32 accepted = 0;
        const ViStatus status = viWrite(s.vi, reinterpret_cast<const ViByte*>(message.data()),
                                        static_cast<ViUInt32>(message.size()), &accepted);
        if (status != VI_SUCCESS || accepted != message.size()) {
            ADD_FAILURE() << "session " << s.identity << " writer " << writer << ": write failed";
            return;
        }
        s.Note(s.written);
    }
}

void ReadAnswers(LoadedSession& s, int total)
{
    std::vector<int> next(kWriters, 0);
    std::vector<ViByte> buffer(4096);
    for (int n = 0; n < total; ++n) {
        ViUInt32 got = 0;
        const ViStatus status = viRead(s.vi, buffer.data(), static_cast<ViUInt32>(buffer.size()), &got);
        const std::string answer(reinterpret_cast<const char*>(buffer.data()), status < VI_SUCCESS ? 0 : got);
        const int code = status == VI_SUCCESS_TERM_CHAR ? DecodeAnswer(answer, s.identity) : -1;
        const int writer = code / 1024;
        if (code < 0 || writer >= kWriters || code % 1024 != next[writer] % 1024) {
            s.failures.push_back("answer " + std::to_string(n) + ": '" + answer + "'");
            s.GiveUp();
            return;
        }
        ++next[writer];
        s.Note(s.answered);
    }
}

class Load : public ::testing::TestWithParam<ViUInt16> {};

}  // namespace

TEST_P(Load, SixtyFourSessionsWithSeveralThreadsEachGetEveryAnswerInOrder)
{
    std::vector<LoadedSession> sessions(kSessions);
    for (int i = 0; i < kSessions; ++i) {
        qxsim::SimOptions options;
        options.personality.files["\\fram\\serial.txt"] = "L" + std::to_string(i);
        sessions[i].sim = std::make_unique<qxsim::CSimServer>(options);
        ASSERT_EQ(sessions[i].sim->Start(), "");
        sessions[i].identity = "Quendrix,QS40,L" + std::to_string(i);
    }
    {
        // The sessions open at the same time, too.
        std::vector<std::thread> openers;
        for (LoadedSession& s : sessions)
            openers.emplace_back([&s] {
                EXPECT_EQ(viOpen(0, (s.sim->ResourceName() + "::QRG").c_str(), VI_NO_LOCK, 20000, &s.vi), VI_SUCCESS);
                EXPECT_EQ(viSetAttribute(s.vi, VI_ATTR_TMO_VALUE, kReadLimitMs), VI_SUCCESS);
                EXPECT_EQ(viSetAttribute(s.vi, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
            });
        for (std::thread& t : openers)
            t.join();
    }
    std::vector<std::thread> threads;
    for (LoadedSession& s : sessions) {
        threads.emplace_back(ReadAnswers, std::ref(s), kMessagesPerSession);
        for (int w = 0; w < kWriters; ++w) {
            const int share = kMessagesPerSession / kWriters + (w < kMessagesPerSession % kWriters ? 1 : 0);
            threads.emplace_back(WriteMessages, std::ref(s), w, share);
        }
    }
    for (std::thread& t : threads)
        t.join();

    for (LoadedSession& s : sessions) {
        SCOPED_TRACE(s.identity);
        EXPECT_EQ(s.failures, std::vector<std::string>{});
        EXPECT_EQ(s.answered, kMessagesPerSession);
        EXPECT_EQ(QuerySession(s.vi, "SYST:ERR:COUN?\n"), "0\n");
        EXPECT_EQ(viClose(s.vi), VI_SUCCESS);
    }
}

TEST_P(Load, TheRegistrySurvivesConcurrentOpensClosesAndCallsOnDyingHandles)
{
    qxsim::SimOptions options;
    options.maxConnections = 64;
    qxsim::CSimServer sim(options);
    ASSERT_EQ(sim.Start(), "");
    const std::string resource = sim.ResourceName() + "::QRG";
    constexpr int kOpeners = 8;
    constexpr int kRounds = 12;

    std::atomic<ViSession> lastClosed{0};
    std::atomic<bool> done{false};
    std::atomic<int> wrongStatus{0};
    // Calls on handles that another thread is closing or has closed: a defined status, never a
    // crash or a hang.
    std::thread prober([&] {
        std::vector<ViByte> buffer(64);
        while (!done) {
            const ViSession vi = lastClosed.load();
            ViUInt32 n = 0;
            const ViStatus read = viRead(vi, buffer.data(), static_cast<ViUInt32>(buffer.size()), &n);
            const ViStatus write = viWrite(vi, reinterpret_cast<const ViByte*>("*CLS\n"), 5, &n);
            ViUInt32 tmo = 0;
            const ViStatus get = viGetAttribute(vi, VI_ATTR_TMO_VALUE, &tmo);
            if (read != VI_ERROR_INV_OBJECT || write != VI_ERROR_INV_OBJECT || get != VI_ERROR_INV_OBJECT)
                ++wrongStatus;
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> openers;
    for (int t = 0; t < kOpeners; ++t) {
        openers.emplace_back([&] {
            for (int r = 0; r < kRounds; ++r) {
                ViSession vi = 0;
                ASSERT_EQ(viOpen(0, resource.c_str(), VI_NO_LOCK, 20000, &vi), VI_SUCCESS);
                ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kReadLimitMs), VI_SUCCESS);
                ASSERT_EQ(viSetAttribute(vi, QRG_ATTR_PACING, GetParam()), VI_SUCCESS);
                EXPECT_EQ(QuerySession(vi, "*IDN?;SYST:ERR?\n"), "Quendrix,QS40,000001;+0,\"No error\"\n");
                EXPECT_EQ(viClose(vi), VI_SUCCESS);
                EXPECT_EQ(viClose(vi), VI_ERROR_INV_OBJECT);
                lastClosed = vi;
            }
        });
    }
    for (std::thread& t : openers)
        t.join();
    done = true;
    prober.join();
    EXPECT_EQ(wrongStatus.load(), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSettings, Load, ::testing::Values(QRG_PACING_PACED, QRG_PACING_FAST));
