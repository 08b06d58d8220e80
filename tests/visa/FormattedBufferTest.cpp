// The formatted write and read buffers of a session: when their bytes reach the instrument or
// are dropped, under each buffer mode, viFlush, viSetBuf, viBufWrite and viBufRead. The sessions'
// device echoes each message, so what it executed shows what the write buffer sent, and each
// response tells which message the read buffer is on.
#include <string>
#include <vector>

#include "tests/visa/FlavourFixture.h"

namespace {

class FormattedBuffers : public FlavourTest {
protected:
    void SetUp() override
    {
        FlavourTest::SetUp();
        SessionRegistry::Instance().SetDeviceFactory(CEchoDevice::Factory(script));
        vi = Open(rm);
    }

    void Send(const std::string& message)
    {
        ViUInt32 count = 0;
        ASSERT_EQ(viWrite(vi, reinterpret_cast<const ViByte*>(message.data()), static_cast<ViUInt32>(message.size()), &count),
                  VI_SUCCESS);
    }

    // Reads one response whole through viRead: the messages before it have been executed.
    std::string Response()
    {
        char answer[64];
        ViUInt32 count = 0;
        EXPECT_EQ(viRead(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count), VI_SUCCESS_TERM_CHAR);
        return std::string(answer, count);
    }

    std::shared_ptr<CEchoDevice::Script> script = std::make_shared<CEchoDevice::Script>();
    ViSession vi = VI_NULL;
};

TEST_F(FormattedBuffers, TheWriteBufferSendsAtALineFeedWhenFullOnAccessOrWhenFlushed)
{
    // Each case prints `first`, flushes with `mask` (0: not at all), writes "B\n" past the
    // buffer, then prints "C\n".
    const struct {
        ViUInt16 mode;
        ViUInt32 size;
        const char* first;
        ViUInt16 mask;
        std::vector<std::string> executed;
    } cases[] = {
        {VI_FLUSH_WHEN_FULL, 4096, "A", 0, {"B\n", "AC\n"}},
        {VI_FLUSH_ON_ACCESS, 4096, "A", 0, {"AB\n", "C\n"}},
        {VI_FLUSH_WHEN_FULL, 4096, "A", VI_WRITE_BUF, {"AB\n", "C\n"}},
        {VI_FLUSH_WHEN_FULL, 4096, "A", VI_WRITE_BUF_DISCARD, {"B\n", "C\n"}},
        {VI_FLUSH_WHEN_FULL, 4096, "A", VI_WRITE_BUF | VI_READ_BUF_DISCARD, {"AB\n", "C\n"}},
        {VI_FLUSH_WHEN_FULL, 2, "xyz", 0, {"xyB\n", "zC\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.first + " mask " + std::to_string(c.mask));
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_WR_BUF_OPER_MODE, c.mode), VI_SUCCESS);
        ASSERT_EQ(viSetBuf(vi, VI_WRITE_BUF, c.size), VI_SUCCESS);
        script->executed.clear();
        EXPECT_EQ(viPrintf(vi, c.first), VI_SUCCESS);
        if (c.mask != 0) {
            EXPECT_EQ(viFlush(vi, c.mask), VI_SUCCESS);
        }
        Send("B\n");
        EXPECT_EQ(viPrintf(vi, "C\n"), VI_SUCCESS);
        Response();
        Response();
        EXPECT_EQ(script->Executed(), c.executed);
    }
}

TEST_F(FormattedBuffers, TheReadBufferKeepsTheRestOfAResponseUntilFlushedOrAccessed)
{
    // Each case queues the responses "one" and "two", scans one character, flushes with `mask`,
    // then scans a word.
    const struct {
        ViUInt16 mode;
        ViUInt32 size;
        ViUInt16 mask;
        const char* second;
    } cases[] = {
        {VI_FLUSH_DISABLE, 4096, 0, "ne"},
        {VI_FLUSH_ON_ACCESS, 4096, 0, "two"},
        {VI_FLUSH_DISABLE, 4096, VI_READ_BUF, "two"},
        {VI_FLUSH_DISABLE, 4096, VI_READ_BUF_DISCARD, "two"},
        // The buffer holds only the beginning of "one": VI_READ_BUF reads past the rest of that
        // response, VI_READ_BUF_DISCARD drops only what the buffer held.
        {VI_FLUSH_DISABLE, 2, 0, "ne"},
        {VI_FLUSH_DISABLE, 2, VI_READ_BUF, "two"},
        {VI_FLUSH_DISABLE, 2, VI_READ_BUF_DISCARD, "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " size " + std::to_string(c.size) + " mask " + std::to_string(c.mask));
        ASSERT_EQ(viSetAttribute(vi, VI_ATTR_RD_BUF_OPER_MODE, c.mode), VI_SUCCESS);
        ASSERT_EQ(viSetBuf(vi, VI_READ_BUF, c.size), VI_SUCCESS);
        Send("one\n");
        Send("two\n");
        char first = 0;
        EXPECT_EQ(viScanf(vi, "%c", &first), VI_SUCCESS);
        EXPECT_EQ(first, 'o');
        if (c.mask != 0) {
            EXPECT_EQ(viFlush(vi, c.mask), VI_SUCCESS);
        }
        char word[16] = "";
        EXPECT_EQ(viScanf(vi, "%s", word), VI_SUCCESS);
        EXPECT_STREQ(word, c.second);
        ASSERT_EQ(viFlush(vi, VI_READ_BUF_DISCARD), VI_SUCCESS);
        if (std::string(c.second) != "two") {
            EXPECT_EQ(Response(), "two\n");
        }
    }
}

TEST_F(FormattedBuffers, QueryfSendsWhatItsPrintLeftInTheBuffer)
{
    // The line feed comes from an argument, not from the format: only the query's flush sends it.
    char word[16] = "";
    EXPECT_EQ(viQueryf(vi, "%s", "%s", "echo\n", word), VI_SUCCESS);
    EXPECT_STREQ(word, "echo");
}

TEST_F(FormattedBuffers, AnArrayPrintedComesBackAsAList)
{
    const double sent[] = {1e9, -1.5e-3, 2.25e9};
    ASSERT_EQ(viPrintf(vi, "%,3le\n", sent), VI_SUCCESS);
    double list[8] = {};
    int count = 8;
    ASSERT_EQ(viScanf(vi, "%,#lf", &count, list), VI_SUCCESS);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<double>(list, list + count), std::vector<double>(sent, sent + 3));
}

TEST_F(FormattedBuffers, BufWriteAndBufReadGoThroughTheBuffers)
{
    ViUInt32 count = 0;
    EXPECT_EQ(viBufWrite(vi, reinterpret_cast<const ViByte*>("hello\n"), 6, &count), VI_SUCCESS);
    EXPECT_EQ(count, 6u);
    EXPECT_TRUE(script->Executed().empty()) << "a line feed of viBufWrite ends no message";
    EXPECT_EQ(viFlush(vi, VI_WRITE_BUF), VI_SUCCESS);

    char part[16];
    EXPECT_EQ(viBufRead(vi, reinterpret_cast<ViPBuf>(part), 3, &count), VI_SUCCESS_MAX_CNT);
    EXPECT_EQ(std::string(part, count), "hel");
    EXPECT_EQ(viBufRead(vi, reinterpret_cast<ViPBuf>(part), sizeof part, &count), VI_SUCCESS_TERM_CHAR);
    EXPECT_EQ(std::string(part, count), "lo\n");
    EXPECT_EQ(viBufRead(vi, nullptr, 1, &count), VI_ERROR_USER_BUF);
}

TEST_F(FormattedBuffers, SetBufSizesTheFormattedBuffersAndRefusesBadMasks)
{
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF | VI_WRITE_BUF, 100), VI_SUCCESS);
    ViUInt32 size = 0;
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_RD_BUF_SIZE, &size), VI_SUCCESS);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_WR_BUF_SIZE, &size), VI_SUCCESS);
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(viSetAttribute(vi, VI_ATTR_WR_BUF_SIZE, 10), VI_ERROR_ATTR_READONLY);
    EXPECT_EQ(viSetBuf(vi, VI_IO_IN_BUF | VI_WRITE_BUF, 50), VI_WARN_NSUP_BUF);
    EXPECT_EQ(viGetAttribute(vi, VI_ATTR_WR_BUF_SIZE, &size), VI_SUCCESS);
    EXPECT_EQ(size, 50u);

    for (const int mask : {0, 0x100, VI_READ_BUF | VI_READ_BUF_DISCARD, VI_WRITE_BUF | VI_WRITE_BUF_DISCARD,
                                VI_IO_IN_BUF | VI_IO_IN_BUF_DISCARD}) {
        EXPECT_EQ(viFlush(vi, static_cast<ViUInt16>(mask)), VI_ERROR_INV_MASK) << mask;
    }
    EXPECT_EQ(viSetBuf(vi, 0, 10), VI_ERROR_INV_MASK);
    EXPECT_EQ(viSetBuf(vi, VI_READ_BUF_DISCARD, 10), VI_ERROR_INV_MASK);
    EXPECT_EQ(viFlush(vi, VI_IO_IN_BUF | VI_IO_OUT_BUF_DISCARD), VI_SUCCESS);
}

TEST_F(FormattedBuffers, BadHandlesAndNullArgumentsAreRefused)
{
    char text[16];
    EXPECT_EQ(viPrintf(rm, "x\n"), VI_ERROR_INV_OBJECT);
    EXPECT_EQ(viSPrintf(vi, nullptr, "x"), VI_ERROR_USER_BUF);
    EXPECT_EQ(viSScanf(vi, nullptr, "%s", text), VI_ERROR_USER_BUF);
    EXPECT_EQ(viPrintf(vi, nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(viQueryf(vi, "x\n", nullptr), VI_ERROR_USER_BUF);
    EXPECT_EQ(viPrintf(vi, "%p\n", text), VI_ERROR_NSUP_FMT);
    EXPECT_EQ(viFlush(rm, VI_WRITE_BUF), VI_ERROR_INV_OBJECT);
}

}  // namespace
