#include <gtest/gtest.h>

#include "tools/qrg-shell/ResponseText.h"
#include "tools/qrg-shell/ShellCommands.h"

TEST(ResponseText, MakesUnprintableBytesVisible)
{
    const struct {
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"+2.000000000E+09", "+2.000000000E+09"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {std::string("#14\0\x01\x7F\xFF", 7), "#14\\x00\\x01\\x7F\\xFF"},
        {"\"\\fram\\type.txt\"", "\"\\fram\\type.txt\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VisibleText(c.bytes), c.shown);
    }
}

TEST(ShellCommands, AreMatchedExactlyInLowerCase)
{
    EXPECT_EQ(FindShellCommand(":status"), ShellCommand::Status);
    EXPECT_EQ(FindShellCommand("  :quit \r"), ShellCommand::Quit);
    EXPECT_EQ(FindShellCommand(":help"), ShellCommand::Help);
    EXPECT_EQ(FindShellCommand(":STATUS"), ShellCommand::None);  // an SCPI header for the instrument
    EXPECT_EQ(FindShellCommand(":status?"), ShellCommand::None);
    EXPECT_EQ(FindShellCommand(""), ShellCommand::None);
}
