// The session's formatted buffers: when a print leaves, with END or without, and how scans read
// input that arrives in pieces, stop at the end of a message and leave the rest for the next.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/visaformat/FormatHarness.h"

namespace {

struct Sent {
    std::string bytes;
    bool end;
    bool operator==(const Sent& other) const { return bytes == other.bytes && end == other.end; }
};

class PrintBufferTest : public ::testing::Test {
protected:
    std::vector<Sent> m_Sent;
    FormatStatus m_SendStatus = kFormatSuccess;
    CPrintBuffer m_Buffer{[this](const char* bytes, std::size_t count, bool end) {
                              m_Sent.push_back({std::string(bytes, count), end});
                              return m_SendStatus;
                          },
                          8};
};

TEST_F(PrintBufferTest, ALineFeedOfTheFormatSendsWithEnd)
{
    EXPECT_EQ(FormatPrintf(m_Buffer, "FREQ %d\nPOW %d", 5, -3), kFormatSuccess);
    EXPECT_EQ(m_Sent, (std::vector<Sent>{{"FREQ 5\n", true}}));
    EXPECT_EQ(m_Buffer.Held(), "POW -3");  // no line feed yet: held for the next print
    EXPECT_EQ(FormatPrintf(m_Buffer, "\\n"), kFormatSuccess);
    EXPECT_EQ(m_Sent.back(), (Sent{"POW -3\n", true}));
    EXPECT_EQ(FormatPrintf(m_Buffer, "%s", "A\nB"), kFormatSuccess);  // a line feed in an argument is data
    EXPECT_TRUE(m_Sent.size() == 2 && m_Buffer.Held() == "A\nB");
}

TEST_F(PrintBufferTest, AFullBufferGoesWithoutEnd)
{
    EXPECT_EQ(FormatPrintf(m_Buffer, "ABCDEFGHIJKLMNOPQRS\n"), kFormatSuccess);
    EXPECT_EQ(m_Sent, (std::vector<Sent>{{"ABCDEFGH", false}, {"IJKLMNOP", false}, {"QRS\n", true}}));
    m_Sent.clear();
    EXPECT_EQ(FormatPrintf(m_Buffer, "1234567\n"), kFormatSuccess);  // the line feed that fills it still has END
    EXPECT_EQ(m_Sent, (std::vector<Sent>{{"1234567\n", true}}));
    m_Sent.clear();
    const char data[] = "xyz";
    EXPECT_EQ(FormatPrintf(m_Buffer, "%*B", 3, data), kFormatSuccess);  // an indefinite block ends the message
    EXPECT_EQ(m_Sent, (std::vector<Sent>{{"#0xyz\n", true}}));
}

TEST_F(PrintBufferTest, ASendFailureStopsThePrint)
{
    m_SendStatus = kTimeout;
    EXPECT_EQ(FormatPrintf(m_Buffer, "A\nB\n"), kTimeout);
    EXPECT_EQ(m_Sent.size(), 1u);
    EXPECT_EQ(m_Buffer.Held(), "");  // never sent twice
    EXPECT_EQ(FormatPrintf(m_Buffer, "%d", 1), kFormatSuccess);
    m_Buffer.Discard();
    EXPECT_EQ(m_Buffer.Held(), "");
}

TEST(ScanBuffer, ANumberMaySpanTwoReads)
{
    CScriptedInput input({{"12", false}, {"34\n", true}});
    int value = 0;
    EXPECT_EQ(FormatScanf(input.Buffer(), "%d", &value).assigned, 1);
    EXPECT_EQ(value, 1234);
    char text[32];
    CScriptedInput pieces({{"abc", false}, {"def\n", true}}, 2);
    EXPECT_EQ(FormatScanf(pieces.Buffer(), "%t", text).assigned, 1);
    EXPECT_STREQ(text, "abcdef\n");
}

TEST(ScanBuffer, TheEndOfAMessageEndsTheScan)
{
    CScriptedInput input({{"1\n", true}, {"2\n", true}});
    int a = 0;
    int b = -1;
    const ScanOutcome first = FormatScanf(input.Buffer(), "%d %d", &a, &b);
    EXPECT_EQ(first.status, kFormatSuccess);
    EXPECT_EQ(first.assigned, 1);
    EXPECT_EQ(b, -1);  // the second response was not read for it
    EXPECT_EQ(input.Reads(), 1);
    EXPECT_EQ(FormatScanf(input.Buffer(), "%d", &b).assigned, 1);
    EXPECT_EQ(b, 2);
}

TEST(ScanBuffer, WhatAScanLeavesIsReadByTheNext)
{
    CScriptedInput input({{"1,2,x\n", true}, {"*IDN answer\n", true}});
    int value = 0;
    char text[32];
    FormatScanf(input.Buffer(), "%d", &value);
    EXPECT_EQ(FormatScanf(input.Buffer(), ",%d", &value).assigned, 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(FormatScanf(input.Buffer(), "%t", text).assigned, 1);
    EXPECT_STREQ(text, ",x\n");
    // Only the terminator left: it goes with the response, and the next scan reads the next one.
    CScriptedInput queries({{"1.5\n", true}, {"-20\n", true}, {"ID,1\n", true}});
    double level = 0;
    EXPECT_EQ(FormatScanf(queries.Buffer(), "%lf", &level).assigned, 1);
    EXPECT_EQ(FormatScanf(queries.Buffer(), "%lf", &level).assigned, 1);
    EXPECT_EQ(level, -20.0);
    EXPECT_EQ(FormatScanf(queries.Buffer(), "%t", text).assigned, 1);
    EXPECT_STREQ(text, "ID,1\n");
}

TEST(ScanBuffer, LineFeedsWithoutEndDoNotEndTheMessage)
{
    // A read that stopped at a termination character without END: %T stops at the line feed,
    // %t and blocks read on to END.
    CScriptedInput input({{"ab\n", false}, {"cd\n", true}});
    char text[16];
    EXPECT_EQ(FormatScanf(input.Buffer(), "%T", text).assigned, 1);
    EXPECT_STREQ(text, "ab\n");
    EXPECT_EQ(input.Reads(), 1);
    CScriptedInput block({{"#16ab\n", false}, {"cd\n", true}});
    char bytes[8];
    int count = 8;
    EXPECT_EQ(FormatScanf(block.Buffer(), "%#b", &count, bytes).assigned, 1);
    EXPECT_EQ(std::string(bytes, 6), "ab\ncd\n");
}

TEST(ScanBuffer, AFailedReadIsTheScansStatus)
{
    CScriptedInput input({{"12", false}, {"", false, kTimeout}});
    int value = -1;
    const ScanOutcome outcome = FormatScanf(input.Buffer(), "%d", &value);
    EXPECT_EQ(outcome.status, kTimeout);
    EXPECT_EQ(value, -1);
    CScriptedInput block({{"#15AB", false}});  // and then nothing: the read times out
    char bytes[8];
    int count = 8;
    EXPECT_EQ(FormatScanf(block.Buffer(), "%#b", &count, bytes).status, kTimeout);
    EXPECT_EQ(count, 2);
}

TEST(ScanBuffer, AnEmptyReadEndsTheMessage)
{
    CScriptedInput input({{"", false}});
    char text[8] = "keep";
    EXPECT_EQ(FormatScanf(input.Buffer(), "%t", text).status, kFormatSuccess);
    EXPECT_STREQ(text, "keep");
}

TEST(ScanBuffer, DiscardDropsWhatIsHeld)
{
    CScriptedInput input({{"1,2\n", true}, {"3\n", true}});
    int value = 0;
    FormatScanf(input.Buffer(), "%d", &value);
    input.Buffer().Discard();
    FormatScanf(input.Buffer(), "%d", &value);
    EXPECT_EQ(value, 3);
}

}  // namespace
