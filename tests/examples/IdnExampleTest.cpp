// The example program, built like any application against the product library, run against the
// simulator: it opens a session, asks *IDN? and prints the identity line.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "platform/DynamicLibrary.h"
#include "sim/SimServer.h"

namespace {

const int g_marker = 0;

#if defined(_WIN32)
constexpr char kSeparator = '\\';
FILE* OpenPipe(const std::string& command) { return ::_popen(command.c_str(), "r"); }
int ClosePipe(FILE* pipe) { return ::_pclose(pipe); }
#else
constexpr char kSeparator = '/';
FILE* OpenPipe(const std::string& command) { return ::popen(command.c_str(), "r"); }
int ClosePipe(FILE* pipe) { return ::pclose(pipe); }
#endif

// Runs command and returns its standard output and exit status.
std::pair<std::string, int> RunProgram(const std::string& command)
{
    std::string output;
    FILE* pipe = OpenPipe(command);
    if (pipe == nullptr) {
        return {output, -1};
    }
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) {
        output += chunk;
    }
    return {output, ClosePipe(pipe)};
}

}  // namespace

TEST(IdnExample, ReadsTheIdentityOfTheSimulatedGenerator)
{
    qxsim::CSimServer sim(qxsim::SimOptions{});
    ASSERT_EQ(sim.Start(), "");
    const std::string resource = sim.ResourceName() + "::QRG";
    // The example is built into the same folder as this test program.
    const std::string program = qrg::ModuleDirectory(&g_marker) + kSeparator + QRG_IDN_PROGRAM;

    const auto [output, status] = RunProgram("\"" + program + "\" " + resource);

    EXPECT_EQ(status, 0) << output;
    const std::string prefix = resource + ": ";
    ASSERT_EQ(output.compare(0, prefix.size(), prefix), 0) << output;
    // The identity as the device reports it: one line, ended by the termination character.
    const std::string identity = output.substr(prefix.size());
    EXPECT_EQ(identity.find('\n'), identity.size() - 1) << "one line: " << output;
    sim.Stop();
}
