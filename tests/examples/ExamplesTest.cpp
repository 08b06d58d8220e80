// The sweep examples in C and in Python, run against a simulated generator.
#include "tests/examples/ExampleRuns.h"

#include "sim/SimServer.h"

namespace {

class Examples : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sim.Start(), ""); }
    std::string Resource() const { return sim.ResourceName() + "::QRG"; }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
};

TEST_F(Examples, TheCSweepRunsAndReportsTheErrorQueue)
{
    ExpectSweepReport(RunProgram({ProgramFolder() + "/sweep", Resource()}));
}

TEST_F(Examples, ThePythonSweepRunsAndReportsTheErrorQueue)
{
    ExpectSweepReport(RunPython({QRG_SOURCE_DIR "/examples/sweep.py", "--library", QRG_LIBRARY, sim.ResourceName()}));
}

TEST_F(Examples, BothSayWhenNoInstrumentAnswers)
{
    const std::string nobody = "TCPIP0::127.0.0.1::1::SOCKET::QRG";  // refused at once
    const ProgramResult c = RunProgram({ProgramFolder() + "/sweep", nobody});
    EXPECT_EQ(c.exitCode, 2);
    EXPECT_NE(c.err.find("viOpen(" + nobody + ") failed"), std::string::npos) << c.err;
    const ProgramResult python = RunPython({QRG_SOURCE_DIR "/examples/sweep.py", "--library", QRG_LIBRARY, nobody});
    EXPECT_EQ(python.exitCode, 2);
    EXPECT_NE(python.err.find(nobody + ": VI_ERROR_RSRC_NFOUND"), std::string::npos) << python.err;
}

}  // namespace
