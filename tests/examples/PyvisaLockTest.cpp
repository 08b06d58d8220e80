// pyvisa's own backend locks sessions of the full VISA flavour as with any VISA library.
#include "tests/examples/ExampleRuns.h"

#include "sim/SimServer.h"

TEST(Pyvisa, LocksThroughTheFullFlavour)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const ProgramResult run =
        RunPython({QRG_SOURCE_DIR "/tests/examples/pyvisa_flavour_locks.py", QRG_FLAVOUR_LIBRARY, sim.ResourceName()});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("pyvisa locked through libqrgvisa"), std::string::npos) << run.out << run.err;
}
