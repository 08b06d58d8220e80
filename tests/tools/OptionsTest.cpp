#include <gtest/gtest.h>

#include "tools/qrg-shell/Options.h"

namespace {

std::string Parse(std::vector<const char*> args, ShellOptions& options)
{
    args.insert(args.begin(), "qrg-shell");
    return ParseShellOptions(static_cast<int>(args.size()), args.data(), options);
}

TEST(ShellOptions, ReadsEveryOption)
{
    ShellOptions options;
    ASSERT_EQ(Parse({"--timing", "-c", "*IDN?", "--no-errors", "--command", "FREQ?", "--timeout", "2500", "--fast",
                     "--standard", "TCPIP0::10.0.0.5::5025::SOCKET::QRG"},
                    options),
              "");
    EXPECT_TRUE(options.timing);
    EXPECT_FALSE(options.reportErrors);
    EXPECT_EQ(options.commands, (std::vector<std::string>{"*IDN?", "FREQ?"}));
    EXPECT_EQ(options.timeoutMs, 2500u);
    EXPECT_TRUE(options.fast);
    EXPECT_TRUE(options.standard);
    EXPECT_EQ(options.resource, "TCPIP0::10.0.0.5::5025::SOCKET::QRG");

    ShellOptions simulated;
    ASSERT_EQ(Parse({"-f", "-", "--profile", "qs20.txt"}, simulated), "");
    EXPECT_EQ(simulated.scriptFile, "-");
    EXPECT_EQ(simulated.profile, "qs20.txt");
    EXPECT_TRUE(simulated.resource.empty());
    EXPECT_TRUE(simulated.reportErrors);
    EXPECT_FALSE(simulated.fast);
    EXPECT_FALSE(simulated.standard);
}

TEST(ShellOptions, RefusesWhatItCannotHonour)
{
    const std::vector<std::vector<const char*>> bad = {
        {"-c"},
        {"--timeout", "0"},
        {"--timeout", "1.5"},
        {"--timeout", "99999999999"},
        {"--bogus"},
        {"A::QRG", "B::QRG"},
        {"-c", "*IDN?", "-f", "script.txt"},
        {"--profile", "p.txt", "TCPIP0::host::5025::SOCKET::QRG"},
    };
    for (const auto& args : bad) {
        ShellOptions options;
        EXPECT_NE(Parse(args, options), "") << args[0];
    }
}

}  // namespace
