// The qx-sim command line: options apply in order and every option is documented.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scpi_gen/Driver/ParameterCodes.h"
#include "sim/CommandLine.h"

namespace {

std::string Parse(std::vector<const char*> args, qxsim::CommandLine& line)
{
    args.insert(args.begin(), "qx-sim");
    return qxsim::ParseCommandLine(static_cast<int>(args.size()), args.data(), line);
}

}  // namespace

TEST(SimCommandLine, OptionsApplyInOrderSoLaterOnesOverrideTheProfile)
{
    const std::string profile = ::testing::TempDir() + "qx-sim-profile.txt";
    std::ofstream(profile) << "rf-format = 1\nfreq-max = 20e9\n";
    qxsim::CommandLine line;
    ASSERT_EQ(Parse({"--port", "0", "--address=127.0.0.2", "--trace", "--profile", profile.c_str(), "--rf-format",
                     "5", "--fault", "P_FILE:noanswer", "--max-connections", "3", "--auto-trigger", "100",
                     "--serial=0042"},
                    line),
              "");
    std::remove(profile.c_str());
    EXPECT_EQ(line.options.port, 0);
    EXPECT_EQ(line.options.address, "127.0.0.2");
    EXPECT_TRUE(line.trace);
    EXPECT_EQ(line.options.personality.rfFormat, 5);
    EXPECT_EQ(line.options.personality.freqMax, 20e9);
    ASSERT_EQ(line.options.faults.size(), 1u);
    EXPECT_EQ(line.options.faults[0].parameter, P_FILE);
    EXPECT_EQ(line.options.maxConnections, 3u);
    EXPECT_EQ(line.autoTriggerMs, 100u);
    EXPECT_EQ(line.options.personality.files["\\fram\\serial.txt"], "0042");
}

TEST(SimCommandLine, MistakesAreNamed)
{
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--port", "70000"}, "--port expects 0 to 65535"},
        {{"--port"}, "--port needs a value"},
        {{"--colour", "red"}, "unknown option --colour (see --help)"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--points-max", "many"}, "points-max: expects a whole number from 1 to 1000000, not many"},
        {{"--power-resolution", "-0.01"}, "power-resolution: expects a number from 0.0001 to 10, not -0.01"},
        {{"--freq-min", "30e9", "--freq-max", "20e9"},
         "freq-min 30000000000 is above freq-max 20000000000: no frequency fits between them"},
        {{"--power-max", "-70"}, "power-min -60 is above power-max -70: no power fits between them"},
        {{"--points-min", "20", "--points-max", "10"},
         "points-min 20 is above points-max 10: no number of points fits between them"},
        {{"--fault", "P_MODE:explode"}, "fault 'P_MODE:explode': unknown fault kind 'explode'"},
        {{"--profile", "/nonexistent/profile"}, "cannot read profile /nonexistent/profile: No such file or directory"},
    };
    for (const auto& c : cases) {
        qxsim::CommandLine line;
        EXPECT_EQ(Parse(c.args, line), c.error);
    }
}

TEST(SimCommandLine, HelpDocumentsEveryOption)
{
    const std::string usage = qxsim::UsageText();
    for (const char* option : {"--port", "--address", "--max-connections", "--trace", "--auto-trigger", "--profile",
                               "--fault", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    for (const qxsim::PersonalityKey& key : qxsim::PersonalityKeys())
        EXPECT_NE(usage.find(std::string("--") + key.key + " "), std::string::npos) << key.key;
}
