/*
 * Checks the protocol code tables against fixed numbers. It checks that chosen codes have their
 * expected values and that each table's values form the expected runs of consecutive numbers, with
 * no repeated status word or name. It checks that name lookups give the table name, or an empty
 * string outside every run, and that status words split correctly into reply errors and failed
 * results. Runs and ExpectUnique let one expectation cover a whole table, so a changed, dropped or
 * inserted entry moves a run boundary or changes the table size.
 */
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ParameterCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"

namespace {

// Runs of consecutive values in a table, as [first, last] pairs, in table order.
std::vector<std::pair<std::int32_t, std::int32_t>> Runs(const CodeTable& table)
{
    // Each entry extends the last run when its value is one past the run's end, and otherwise
    // opens a new run. For example, 0,1,2,50,51 give {0,2},{50,51}. The walk follows table order,
    // so an entry out of order also opens a new run, and the expected run list pins the order as
    // well.
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const CodeEntry& entry : table) {
        if (!runs.empty() && runs.back().second + 1 == entry.value)
            runs.back().second = entry.value;
        else
            runs.emplace_back(entry.value, entry.value);
    }
    return runs;
}

// Status words are compared, not raw values, so two entries whose values give the same 16-bit word
// count as duplicates; names must be distinct too.
void ExpectUnique(const CodeTable& table)
{
    std::set<std::uint16_t> words;
    std::set<std::string> names;
    for (const CodeEntry& entry : table) {
        EXPECT_TRUE(words.insert(StatusWord(entry.value)).second) << entry.name;
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    }
}

}  // namespace

// Negative codes are compared through StatusWord as their 16-bit word, so QX_LO1_NO_PLL reads as
// 0x8007 on the wire.
TEST(ProtocolCodes, AnchorsHaveTheirNumbers)
{
    EXPECT_EQ(StatusWord(QX_LO1_NO_PLL), 0x8007);
    EXPECT_EQ(QXAPI_REQUEST_FAIL, -32512);
    EXPECT_EQ(P_RF_OUT2, 79);
    EXPECT_EQ(P_SWEEP_ON_PWR_LIST, 236);
    // The codes the system tests by value.
    EXPECT_EQ(QX_PARAMETER_IGNORED, 2);
    EXPECT_EQ(QX_UNLEVEL, 6);
    EXPECT_EQ(StatusWord(QX_UNKNOWN_PARAMETER), 0x8002);
    EXPECT_EQ(StatusWord(QX_PARAMETER_INCORRECT), 0x8003);
    EXPECT_EQ(StatusWord(QX_EXTREF_NO_PLL), 0x801C);
    EXPECT_EQ(StatusWord(QXAPI_FILE_NOTFOUND), 0x8103);
    EXPECT_EQ(SE_WRITE_TIMEOUT, 20487);
    EXPECT_EQ(SE_CONNECTION_LOST, 20506);
    EXPECT_EQ(P_MODE, 3);
    EXPECT_EQ(P_FILE, 10);
    EXPECT_EQ(P_RF_BUTTON, 34);
    EXPECT_EQ(P_RF_OUT_LIST2, 76);
    EXPECT_EQ(P_PHASE, 92);
    EXPECT_EQ(QX_RUN, 6);
}

TEST(ProtocolCodes, ParameterCodesFormThreeRuns)
{
    const CodeTable& table = ParameterCodes();
    // The runs 0..40, 50..129 and 200..236 hold 41 + 80 + 37 = 158 values, so the size and the
    // runs together leave no room for a repeated value.
    EXPECT_EQ(table.size(), 158u);
    using Run = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(Runs(table), (std::vector<Run>{{0, 40}, {50, 129}, {200, 236}}));
    ExpectUnique(table);
}

TEST(ProtocolCodes, StatusCodesFormTheirFamilies)
{
    const CodeTable& table = StatusCodes();
    using Run = std::pair<std::int32_t, std::int32_t>;
    // The positive families come first in table order, then the two negative families starting at
    // -32768 and -32512.
    EXPECT_EQ(Runs(table), (std::vector<Run>{{0, 24},
                                             {20486, 20487},
                                             {20491, 20491},
                                             {20503, 20503},
                                             {20505, 20506},
                                             {-32768, -32732},
                                             {-32512, -32475}}));
    EXPECT_EQ(StatusWord(QX_CTRL_NOT_ENOUGH_MEMORY), 0x8111);
    EXPECT_EQ(StatusWord(QX_KTB_USER_CHANGES), 0x8125);
    ExpectUnique(table);
    // Packet types have no gap from 0 to 7, so 8 is the first type without a name.
    EXPECT_EQ(Runs(PacketTypeCodes()), (std::vector<Run>{{0, 7}}));
}

TEST(ProtocolCodes, NamesForTraces)
{
    EXPECT_EQ(ParameterName(79), "P_RF_OUT2");
    EXPECT_EQ(ParameterName(200), "P_KTB_UNITS");
    EXPECT_EQ(ParameterName(45), "");  // in a gap between runs
    EXPECT_EQ(StatusName(0x8007), "QX_LO1_NO_PLL");
    EXPECT_EQ(StatusName(0), "QX_NO_ERROR");
    EXPECT_EQ(StatusName(20506), "SE_CONNECTION_LOST");
    // 0x7FFF lies outside every status run, so it has no name.
    EXPECT_EQ(StatusName(0x7FFF), "");
    EXPECT_EQ(PacketTypeName(1), "QX_RESET");
    EXPECT_EQ(PacketTypeName(8), "");
}

TEST(ProtocolCodes, ClassifiesStatusWords)
{
    struct Case {
        std::uint16_t word;
        bool error;   // as a reply status
        bool failed;  // as a device operation's result
    };
    // These are the boundaries: a reply status is an error only from 20481 up, while a device
    // result already fails at 20480 (0x5000), and every word from 0x8000 up is both.
    const Case cases[] = {
        {0, false, false},       {1, false, false},      {24, false, false},
        {0x4FFF, false, false},  {20480, false, true},   {20481, true, true},
        {20506, true, true},     {0x7FFF, true, true},   {0x8000, true, true},
        {0x8007, true, true},    {0xFFFF, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsErrorStatus(c.word), c.error) << c.word;
        EXPECT_EQ(IsFailedResult(c.word), c.failed) << c.word;
    }
    // Only the low 16 bits of a result count.
    EXPECT_FALSE(IsFailedResult(0x10000));
    EXPECT_TRUE(IsFailedResult(-1));
    // SignedStatus reads the word as a signed 16-bit number, undoing StatusWord for the negative
    // families: 0x8000 gives -32768, the first code of the first negative run.
    EXPECT_EQ(SignedStatus(0x8000), -32768);
    EXPECT_EQ(SignedStatus(0x7FFF), 32767);
}
