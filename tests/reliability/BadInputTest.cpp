// Bad application input through the VISA functions: null pointers, extreme counts, over-long and
// malformed resource names, handles that are not (or no longer) sessions, binary garbage, a
// message that never ends and a response that does not fit the output queue. Each gets a defined
// VISA status or SCPI error, and the session goes on working afterwards.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SCPI_core/ErrorTable.h"
#include "SCPI_core/RingBuffer.h"
#include "tests/reliability/TimeBounds.h"
#include "tests/support/SimSession.h"

using namespace reliability;

namespace {

constexpr ViUInt32 kHuge = 0xFFFFFFFFu;
constexpr std::size_t kQueue = CRingBuffer::kCapacity;
const std::string kIdentity = "Quendrix,QS40,000001\n";

class BadInput : public SimSessionTest {
protected:
    void SetUp() override
    {
        SimSessionTest::SetUp();
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kTmoMs), VI_SUCCESS);
    }

    // The next entry of the error queue: its code, after checking that the entry is well formed
    // and the code is one of the error table's.
    int NextErrorCode()
    {
        const std::string entry = QueryBounded(vi, "SYST:ERR?\n");
        const int code = std::atoi(entry.c_str());
        EXPECT_NE(FindErrorEntry(code), nullptr) << entry;
        const std::string number = code == 0 ? "+0" : std::to_string(code);
        EXPECT_EQ(entry.rfind(number + ",\"", 0), 0u) << entry;
        return code;
    }
    // The session answers as before and its error queue is empty.
    void ExpectUsable()
    {
        EXPECT_EQ(QueryBounded(vi, "*IDN?\n"), kIdentity);
        EXPECT_EQ(QueryBounded(vi, "SYST:ERR:COUN?\n"), "0\n");
    }
    ViStatus Write(const void* data, ViUInt32 count, ViUInt32* accepted)
    {
        return viWrite(vi, static_cast<const ViByte*>(data), count, accepted);
    }
};

}  // namespace

TEST(BadApplicationInput, CallsWithoutASessionGetADefinedStatus)
{
    const std::string longName = std::string(300, 'A') + "::QRG";
    // 255 characters: the name fits, but the instrument library knows no such resource.
    const std::string longest = std::string(250, 'A') + "::QRG";
    const std::string binary = std::string("\x01\xFF\x7F\x80 ::\t") + "::QRG";
    ViSession vi = 0;
    struct Case {
        const char* what;
        std::function<ViStatus()> call;
        ViStatus expected;
    } cases[] = {
        {"viOpen, null name", [&] { return viOpen(0, nullptr, VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_RSRC_NAME},
        {"viOpen, null handle output", [&] { return viOpen(0, "X::QRG", VI_NO_LOCK, 1000, nullptr); }, VI_ERROR_USER_BUF},
        {"viOpen, 305 characters", [&] { return viOpen(0, longName.c_str(), VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_RSRC_NAME},
        {"viOpen, no class tag", [&] { return viOpen(0, "TCPIP0::127.0.0.1::1::SOCKET", VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_OBJECT},
        {"viOpen, empty name", [&] { return viOpen(0, "", VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_OBJECT},
        {"viOpen, 255 characters", [&] { return viOpen(0, longest.c_str(), VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_RSRC_NAME},
        {"viOpen, binary name", [&] { return viOpen(0, binary.c_str(), VI_NO_LOCK, 1000, &vi); }, VI_ERROR_INV_RSRC_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vi = 0;
        EXPECT_EQ(c.call(), c.expected);
        EXPECT_EQ(vi, 0u);
    }
}

TEST_F(BadInput, HandlesThatAreNotOpenSessionsAreRefusedAndTouchNothing)
{
    ViSession closed = 0;
    ASSERT_EQ(Open(closed), VI_SUCCESS);
    ASSERT_EQ(viClose(closed), VI_SUCCESS);
    std::vector<ViByte> buffer(16, 0xAA);
    for (ViSession handle : {ViSession{0}, kHuge, closed, ViSession{vi + 1}}) {
        if (handle == vi)
            continue;
        SCOPED_TRACE(handle);
        ViUInt32 n = 12345;
        ViUInt32 tmo = 12345;
        EXPECT_EQ(viWrite(handle, buffer.data(), 4, &n), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viRead(handle, buffer.data(), 4, &n), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viGetAttribute(handle, VI_ATTR_TMO_VALUE, &tmo), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viSetAttribute(handle, VI_ATTR_TMO_VALUE, 1), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(viClose(handle), VI_ERROR_INV_OBJECT);
        EXPECT_EQ(n, 12345u);
        EXPECT_EQ(tmo, 12345u);
        EXPECT_EQ(buffer, std::vector<ViByte>(16, 0xAA));
    }
    ExpectUsable();
}

TEST_F(BadInput, NullPointersAndExtremeCountsGetADefinedStatus)
{
    std::vector<ViByte> big(kQueue + 1000, 'A');
    ViUInt32 n = 0;
    ViUInt32 attribute = 0;
    struct Case {
        const char* what;
        std::function<ViStatus()> call;
        ViStatus expected;
    } cases[] = {
        {"viWrite, null buffer", [&] { return Write(nullptr, 5, &n); }, VI_ERROR_USER_BUF},
        {"viWrite, null buffer and count", [&] { return Write(nullptr, 0, nullptr); }, VI_ERROR_USER_BUF},
        {"viWrite, count 0", [&] { return Write("*IDN?\n", 0, &n); }, VI_SUCCESS},
        {"viRead, null buffer", [&] { return viRead(vi, nullptr, 100, &n); }, VI_ERROR_USER_BUF},
        {"viRead, count 0", [&] { return viRead(vi, big.data(), 0, &n); }, VI_ERROR_TMO},
        {"viGetAttribute, null destination", [&] { return viGetAttribute(vi, VI_ATTR_TMO_VALUE, nullptr); }, VI_ERROR_NSUP_ATTR_STATE},
        {"viGetAttribute, unknown attribute", [&] { return viGetAttribute(vi, 0xFFFFFFFFu, &attribute); }, VI_ERROR_NSUP_ATTR},
        {"viSetAttribute, unknown attribute", [&] { return viSetAttribute(vi, VI_ATTR_TERMCHAR_EN, 1); }, VI_ERROR_NSUP_ATTR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        n = 777;
        EXPECT_EQ(WithinLimit(milliseconds(kTmoMs), c.call, c.what), c.expected);
        EXPECT_TRUE(n == 777 || n == 0) << n;
    }

    // Null count outputs are allowed and simply not written.
    EXPECT_EQ(Write("*IDN?\n", 6, nullptr), VI_SUCCESS);
    EXPECT_EQ(viRead(vi, big.data(), static_cast<ViUInt32>(big.size()), nullptr), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(big.begin(), big.begin() + 21), kIdentity);
    // A count of 0xFFFFFFFF: the library takes what the queue holds, and reads no further into
    // the caller's buffer than what it delivers.
    EXPECT_EQ(Write("*IDN?\n", 6, &n), VI_SUCCESS);
    EXPECT_EQ(WithinLimit(milliseconds(kTmoMs), [&] { return viRead(vi, big.data(), kHuge, &n); }, "viRead"), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(n, kIdentity.size());
    ExpectUsable();
}

// A message that could never fit the input queue: each queue-full piece runs as it stands (and
// fails) and so makes room for the next, and the write takes all of it.
TEST_F(BadInput, AWriteFarLongerThanTheInputQueueRunsPieceByPieceAndTheSessionGoesOn)
{
    const std::string endless = std::string(2 * kQueue + kQueue / 2, 'A') + "\n";
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kSessionPatienceMs), VI_SUCCESS);
    ViUInt32 n = 0;
    EXPECT_EQ(Write(endless.data(), static_cast<ViUInt32>(endless.size()), &n), VI_SUCCESS);
    EXPECT_EQ(n, endless.size());
    ASSERT_EQ(viSetAttribute(vi, VI_ATTR_TMO_VALUE, kTmoMs), VI_SUCCESS);
    EXPECT_LT(NextErrorCode(), 0);
    for (int piece = 0; piece < 3 && QueryBounded(vi, "SYST:ERR:COUN?\n") != "0\n"; ++piece)
        EXPECT_LT(NextErrorCode(), 0);
    ExpectUsable();
}

TEST_F(BadInput, GarbageAndMessagesThatNeverEndAreReportedAndTheSessionGoesOn)
{
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            everyByte += static_cast<char>(b);
    std::string noise(3000, '\0');
    unsigned seed = 12345;
    for (char& c : noise) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    struct Case {
        const char* what;
        std::string message;  // written in pieces of at most 64 KB
    } cases[] = {
        {"every byte value", everyByte + "\n"},
        {"noise", noise + "\n"},
        {"NUL bytes", std::string(100, '\0') + "*IDN?\n"},
        {"an unterminated block", "*IDN? #9999999999\n"},
        {"a message that fills the input queue", std::string(kQueue, 'A')},
        {"a unit of blanks that fills the input queue", "*CLS;" + std::string(kQueue - 5, ' ')},
        {"semicolons that fill the input queue", std::string(kQueue, ';')},
        {"an open quote that fills the input queue", "SYST:ERR? \"" + std::string(kQueue - 11, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t at = 0; at < c.message.size(); at += 65536)
            WriteBounded(vi, c.message.substr(at, 65536));
        // An LF ends what the garbage left open; the answer to *OPC? then comes after whatever
        // the garbage's queries answered.
        WriteBounded(vi, "\n*OPC?\n");
        std::string response;
        for (int tries = 0; tries < 100 && response != "+1\n"; ++tries)
            response = AwaitResponse(vi);
        EXPECT_EQ(response, "+1\n");
        // Whatever was reported is from the table.
        int reported = 0;
        while (NextErrorCode() != 0 && reported < 100)
            ++reported;
        ExpectUsable();
    }
}

TEST_F(BadInput, AResponseLargerThanTheOutputQueueIsCutCleanAndReported)
{
    std::string message;
    while (message.size() + 12 <= kQueue)
        message += "*IDN?;";
    message += "*IDN?\n";  // about 27000 identities: more than three times the output queue
    for (std::size_t at = 0; at < message.size(); at += 65536)
        WriteBounded(vi, message.substr(at, 65536));

    // The full queue is handed on as it stands: a clean prefix of the answer, without its end.
    std::vector<ViByte> buffer(kQueue + 100);
    ViUInt32 n = 0;
    ViStatus status = VI_ERROR_TMO;
    for (int tries = 0; tries < 40 && status == VI_ERROR_TMO; ++tries)
        status = WithinLimit(milliseconds(kTmoMs), [&] { return viRead(vi, buffer.data(), static_cast<ViUInt32>(buffer.size()), &n); }, "viRead");
    EXPECT_EQ(status, VI_ERROR_IO);
    ASSERT_EQ(n, kQueue);
    std::string expected;
    while (expected.size() < kQueue)
        expected += "Quendrix,QS40,000001;";
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(kQueue)), expected.substr(0, kQueue));
    // Nothing of the cut response follows, and the error queue says what happened.
    EXPECT_EQ(QueryBounded(vi, "SYST:ERR?\n"), "-350,\"Queue overflow\"\n");
    ExpectUsable();
}
