// The error table, TranslateResult, the error queue and the SYSTem:ERRor handlers.
#include <set>
#include <string>

#include "SCPI_core/ErrorTable.h"
#include "SCPI_core/SystemErrorHandlers.h"
#include "SCPI_core/TranslateResult.h"
#include "tests/engine/EngineTest.h"

namespace {

class ErrorQueueTest : public EngineTest {};

const char* const kNoError = "+0,\"No error\"";

TEST(ErrorTable, HasItsRowsInOrderWithUniqueCodes)
{
    ASSERT_EQ(ErrorTableSize(), 129u);
    const ErrorEntry* rows = ErrorTableRows();
    EXPECT_EQ(rows[0].code, 0);
    EXPECT_STREQ(rows[0].message, "No error");
    EXPECT_EQ(rows[30].code, -365);
    EXPECT_EQ(rows[31].code, 103);
    EXPECT_EQ(rows[128].code, 593);
    EXPECT_STREQ(rows[128].message, "Parameters changed by user");
    std::set<std::int32_t> codes;
    for (std::size_t i = 0; i < ErrorTableSize(); ++i) {
        EXPECT_TRUE(codes.insert(rows[i].code).second) << rows[i].code;
    }
    // Texts are the instrument's own, repeats and spelling included.
    EXPECT_STREQ(ErrorMessage(-256), "File name not found");
    EXPECT_STREQ(ErrorMessage(559), "File name not found");
    EXPECT_STREQ(ErrorMessage(118), "Data flow is logicaly broken");
    EXPECT_STREQ(ErrorMessage(334), "External reference oscillator no power during measumentL");
    EXPECT_STREQ(ErrorMessage(317), "");
    EXPECT_STREQ(ErrorMessage(-114), "Header suffix out of range");
    EXPECT_STREQ(ErrorMessage(20486), "Unknown error");
}

struct TranslateCase {
    std::int32_t result;
    bool reported;
    std::int32_t mapped;  // the code afterwards, reported or not
};

TEST_F(ErrorQueueTest, TranslateResultMapsEveryRangeAndTreatsNumbersWithoutARowAsSuccess)
{
    const TranslateCase cases[] = {
        {0, false, 0},
        {-113, true, -113},       // already SCPI
        {-5, false, -5},          // SCPI range, no row
        {-999, false, -999},
        {593, true, 593},
        {-32766, true, -108},     // unknown parameter
        {-32765, true, -222},     // parameter incorrect: the value was refused
        {-32763, true, 305},
        {-32512, true, 556},
        {-32767, false, 301},     // unknown command: no row
        {-1001, false, 32067},
        {-1000, true, -300},
        {-32768, true, -300},     // critical error
        {-40000, true, -300},
        {3, true, 103},
        {1, false, 101},          // parameter corrected
        {2, false, 102},          // parameter ignored
        {22, false, 122},         // warnings
        {24, false, 124},
        {99, false, 199},
        {100, true, -300},
        {1000, true, -300},
        {20480, true, -300},
        {20486, true, 206},       // link codes
        {20491, false, 211},
        {20506, true, 226},
    };
    for (const TranslateCase& c : cases) {
        SCOPED_TRACE(c.result);
        std::int32_t code = c.result;
        ErrorInfo info;
        EXPECT_EQ(TranslateResult(code, device, info), c.reported);
        EXPECT_EQ(code, c.mapped);
        EXPECT_EQ(info.code, c.reported ? c.mapped : 0);
        EXPECT_STREQ(info.text, c.reported ? ErrorMessage(c.mapped) : "No error");
    }
}

TEST(ErrorTable, StandardEventBitsFollowTheCodeRanges)
{
    EXPECT_EQ(StandardEventBitForError(-113), 5);
    EXPECT_EQ(StandardEventBitForError(-100), 5);
    EXPECT_EQ(StandardEventBitForError(-222), 4);
    EXPECT_EQ(StandardEventBitForError(-300), 3);
    EXPECT_EQ(StandardEventBitForError(305), 3);
    EXPECT_EQ(StandardEventBitForError(399), 3);
    EXPECT_EQ(StandardEventBitForError(-400), 2);
    EXPECT_EQ(StandardEventBitForError(-500), 2);
    EXPECT_EQ(StandardEventBitForError(103), -1);
    EXPECT_EQ(StandardEventBitForError(-99), -1);
    EXPECT_EQ(StandardEventBitForError(-501), -1);
    EXPECT_EQ(StandardEventBitForError(400), -1);
}

TEST_F(ErrorQueueTest, ANewDeviceHasNoErrors)
{
    EXPECT_EQ(Run("SYST:ERR?\n"), "+0,\"No error\"\n");
    EXPECT_EQ(Run("SYST:ERR:COUN?\n"), "0\n");
}

TEST_F(ErrorQueueTest, ErrorsAreReadOldestFirstAndCountedWithoutRemoval)
{
    Run("BAD\n");
    Run("FAIL 3\n");
    Run("FAIL -32766\n");
    EXPECT_EQ(Run("SYST:ERR:COUN?;COUN?\n"), "3;3\n");
    EXPECT_EQ(Run("SYST:ERR?;ERR:NEXT?\n"), "-113,\"Undefined header\";103,\"Measurement timeout\"\n");
    EXPECT_EQ(Run("SYST:ERR:NEXT?\n"), "-108,\"Parameter not allowed\"\n");
    EXPECT_EQ(NextError(), kNoError);
    EXPECT_EQ(Run("SYST:ERR:COUN?\n"), "0\n");
}

struct ReportCase {
    const char* unit;
    const char* error;
};

TEST_F(ErrorQueueTest, InstrumentResultsAreReportedWithTheirTableMessage)
{
    const ReportCase cases[] = {
        {"FAIL -32768", "-300,\"Device-specific error\""},
        {"FAIL 20506", "226,\"Connection lost\""},
        {"FAIL 317", "317,\"\""},
        {"FAIL 1", kNoError},   // parameter corrected: success
        {"FAIL 22", kNoError},  // a warning: success
        // A handler's own result is reported with the table's text, or "Unknown error".
        {"RAW -222", "-222,\"Data out of range\""},
        {"RAW 20486", "20486,\"Unknown error\""},
        {"RAW 42", "42,\"Unknown error\""},
        {"SYST:ERR", "-113,\"Undefined header\""},
        {"SYST:ERR:COUN", "-113,\"Undefined header\""},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.unit);
        Run(std::string(c.unit) + "\n");
        EXPECT_EQ(NextError(), c.error);
        EXPECT_EQ(NextError(), kNoError);
    }
}

TEST_F(ErrorQueueTest, TheSetFormsOfTheHandlersAreUndefined)
{
    std::vector<ParamValue> params;
    ErrorInfo info;
    EXPECT_EQ(HandleSystemErrorNext(params, false, device, info), -113);
    EXPECT_EQ(HandleSystemErrorCount(params, false, device, info), -113);
    EXPECT_EQ(device.output, "");
}

TEST(ErrorQueue, KeepsEveryEntryAndItsText)
{
    ErrorQueue queue;
    for (int i = 0; i < 5000; ++i) {
        queue.Push(-i, i % 2 == 0 ? "even" : nullptr);
    }
    EXPECT_EQ(queue.Count(), 5000u);
    ErrorQueue::Entry entry;
    ASSERT_TRUE(queue.Pop(entry));
    EXPECT_EQ(entry.code, 0);
    EXPECT_EQ(entry.text, "even");
    ASSERT_TRUE(queue.Pop(entry));
    EXPECT_EQ(entry.code, -1);
    EXPECT_EQ(entry.text, "");
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_FALSE(queue.Pop(entry));
}

}  // namespace
