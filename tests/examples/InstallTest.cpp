// `cmake --install` into a fresh prefix, then builds of someone else's against it: the sweep
// example found through CMake's package and through pkg-config, both run on a simulator.
#include "tests/examples/ExampleRuns.h"

#include <sys/stat.h>

#include "sim/SimServer.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunProgram({"rm", "-rf", prefix});
        const ProgramResult install = RunProgram({QRG_CMAKE, "--install", QRG_BUILD_DIR, "--prefix", prefix});
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }
    void TearDown() override { RunProgram({"rm", "-rf", prefix}); }

    const std::string prefix = ::testing::TempDir() + "qrgscpi_install_" + std::to_string(getpid());
    const std::string libDir = prefix + "/" QRG_INSTALL_LIBDIR;
};

TEST_F(Install, PutsTheLibraryItsVisaLayerTheHeaderAndTheToolsUnderThePrefix)
{
    for (const std::string& file : {libDir + "/libqrgscpi.so", libDir + "/libqxvisa.so", prefix + "/include/qrgvisa.h",
                                    prefix + "/bin/qrg-shell", prefix + "/bin/qx-sim", libDir + "/pkgconfig/qrgscpi.pc",
                                    libDir + "/cmake/qrgscpi/qrgscpiConfig.cmake"}) {
        EXPECT_TRUE(Exists(file)) << file;
    }
    // The installed shell finds the installed library, and that its VISA layer, on their own.
    const ProgramResult shell = RunProgram({prefix + "/bin/qrg-shell", "-c", "SYST:ERR:COUN?"});
    EXPECT_EQ(shell.exitCode, 0) << shell.err;
    EXPECT_EQ(shell.out, "0\n");
}

TEST_F(Install, OtherBuildsFindItThroughCMakeAndPkgConfig)
{
    const std::string sweepSource = QRG_SOURCE_DIR "/examples/sweep.c";
    const std::string cmakeBuild = prefix + "/consumer-build";
    ProgramResult step = RunProgram({QRG_CMAKE, "-G", "Ninja", "-S", QRG_SOURCE_DIR "/tests/examples/consumer", "-B", cmakeBuild,
                                     "-DCMAKE_PREFIX_PATH=" + prefix, "-DSWEEP_SOURCE=" + sweepSource,
                                     "-DCMAKE_C_COMPILER=" QRG_C_COMPILER, "-DCMAKE_C_FLAGS=" QRG_C_FLAGS,
                                     "-DCMAKE_EXE_LINKER_FLAGS=" QRG_EXE_LINKER_FLAGS});
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;
    step = RunProgram({QRG_CMAKE, "--build", cmakeBuild});
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;

    ProgramSpec pkgConfig;
    pkgConfig.argv = {"sh", "-c", "$CC $CFLAGS \"$SOURCE\" -o \"$OUTPUT\" $(pkg-config --cflags --libs qrgscpi) $LDFLAGS"};
    pkgConfig.env = {{"PKG_CONFIG_PATH", libDir + "/pkgconfig"}, {"CC", QRG_C_COMPILER}, {"CFLAGS", QRG_C_FLAGS},
                     {"LDFLAGS", QRG_EXE_LINKER_FLAGS}, {"SOURCE", sweepSource}, {"OUTPUT", prefix + "/sweep-pc"}};
    step = RunProgram(pkgConfig);
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const std::string resource = sim.ResourceName() + "::QRG";
    ExpectSweepReport(RunProgram({cmakeBuild + "/sweep", resource}));  // CMake gave it the library's path
    ProgramSpec run;
    run.argv = {prefix + "/sweep-pc", resource};
    run.env = {{"LD_LIBRARY_PATH", libDir}};
    ExpectSweepReport(RunProgram(run));
}

}  // namespace
