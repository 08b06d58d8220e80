// pyvisa, a VISA client nobody on the team wrote, binds the libraries' functions with its own
// ctypes wrapper and drives a session on a simulated generator.
#include "tests/examples/ExampleRuns.h"

#include "sim/SimServer.h"

TEST(Pyvisa, BindsEveryFunctionAndDrivesASession)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const ProgramResult run = RunPython({QRG_SOURCE_DIR "/tests/examples/pyvisa_session.py", QRG_LIBRARY,
                                         sim.ResourceName() + "::QRG", QRG_EXPORT_LIST});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("pyvisa drove a session"), std::string::npos) << run.out << run.err;
}

// The full VISA flavour works with pyvisa's own backend as any VISA library does.
TEST(Pyvisa, UsesTheFullFlavourThroughItsOwnBackend)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const ProgramResult run = RunPython({QRG_SOURCE_DIR "/tests/examples/pyvisa_flavour.py", QRG_FLAVOUR_LIBRARY, sim.ResourceName()},
                                        {{"QRG_RESOURCES", sim.ResourceName() + " tcpip::10.0.0.5::5025::socket::QRG bogus"}});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("pyvisa drove libqrgvisa"), std::string::npos) << run.out << run.err;
}
