#include <gtest/gtest.h>

#include <map>

#include "tools/qrg-shell/StatusView.h"

namespace {

// Lines of the rendered table.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the table ends with a newline";
    return lines;
}

TEST(StatusView, ShowsEveryAnswerAndGroupsTheReasonsForTheMissingOnes)
{
    const std::map<std::string, StatusAnswer> answers = {
        {"SYST:ERR:COUN?", {true, "2"}},
        {"FREQ:MODE?", {true, "SWE"}},
        {"FREQ:CW?", {true, "+2.000000000E+09"}},
        {"FREQ:STAR?", {true, "+1.0E+09"}},
        {"SWE:POIN?", {true, "11"}},
        {"OUTP?", {true, "1\r"}},
        {"ROSC:SOUR?", {false, "VI_ERROR_TMO (0xBFFF0015)"}},
        {"TRIG:SOUR?", {false, ""}},
    };
    std::vector<std::string> asked;
    const std::string table = RenderStatus([&](const std::string& query) {
        asked.push_back(query);
        const auto found = answers.find(query);
        return found != answers.end() ? found->second : StatusAnswer{false, "-113,\"Undefined header\""};
    });
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), "SYST:ERR:COUN?") << "the count comes before the table's own queries can add to it";

    const std::vector<std::string> lines = Lines(table);
    const std::vector<std::string> expectedStart = {
        "errors     pending 2",
        "frequency  mode SWE  cw +2.000000000E+09",
        "power      mode n/a  level n/a",
        "sweep      start +1.0E+09  stop n/a  points 11  dwell n/a",
        "lists      freq n/a  power n/a  dwell n/a",
        "output     state 1\\r",
        "trigger    source n/a  continuous n/a",
        "pulse      state n/a  source n/a",
        "reference  source n/a",
    };
    ASSERT_GE(lines.size(), expectedStart.size() + 3);
    for (std::size_t i = 0; i < expectedStart.size(); ++i) {
        EXPECT_EQ(lines[i], expectedStart[i]);
    }
    const std::vector<std::string> notes(lines.begin() + static_cast<long>(expectedStart.size()), lines.end());
    EXPECT_EQ(notes, (std::vector<std::string>{
                         "n/a: -113,\"Undefined header\": POW:MODE? POW? FREQ:STOP? SWE:DWEL? LIST:FREQ:POIN? "
                         "LIST:POW:POIN? LIST:DWEL:POIN? INIT:CONT? PULM:STAT? PULM:SOUR?",
                         "n/a: no answer: TRIG:SOUR?",
                         "n/a: VI_ERROR_TMO (0xBFFF0015): ROSC:SOUR?",
                     }));
}

}  // namespace
