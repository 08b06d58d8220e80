// `cmake --install` into a fresh prefix, then what users do with it: run the installed programs,
// import the pyvisa backend from the installed tree, build the sweep example against it through
// CMake's package and through pkg-config. Nothing runs with LD_LIBRARY_PATH.
#include "tests/examples/ExampleRuns.h"

#include <sys/stat.h>

#include "sim/SimServer.h"

namespace {

bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

class Install : public ::testing::Test {
protected:
    void SetUp() override { RunProgram({"rm", "-rf", prefix}); }
    void TearDown() override { RunProgram({"rm", "-rf", prefix}); }

    // Everything, or only the named component.
    void InstallInto(const std::string& component = "")
    {
        std::vector<std::string> command = {QRG_CMAKE, "--install", QRG_BUILD_DIR, "--prefix", prefix};
        if (!component.empty()) {
            command.insert(command.end(), {"--component", component});
        }
        const ProgramResult install = RunProgram(command);
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    }

    const std::string prefix = ::testing::TempDir() + "qrgscpi_install_" + std::to_string(getpid());
    const std::string libDir = prefix + "/" QRG_INSTALL_LIBDIR;
    const std::string backendDir = prefix + "/" QRG_PYTHON_DIR;
};

TEST_F(Install, PutsTheVersionedLibrariesTheHeaderTheToolsAndTheBackendUnderThePrefix)
{
    ASSERT_NO_FATAL_FAILURE(InstallInto());
    for (const std::string& file :
         {libDir + "/libqrgscpi.so", libDir + "/" QRG_LIBRARY_SONAME, libDir + "/libqxvisa.so", libDir + "/" QRG_QXVISA_SONAME,
          prefix + "/include/qrgvisa.h", prefix + "/bin/qrg-shell", prefix + "/bin/qx-sim", libDir + "/pkgconfig/qrgscpi.pc",
          libDir + "/cmake/qrgscpi/qrgscpiConfig.cmake", backendDir + "/pyvisa_qrg/__init__.py"}) {
        EXPECT_TRUE(Exists(file)) << file;
    }
    for (const std::string soname : {QRG_LIBRARY_SONAME, QRG_QXVISA_SONAME}) {
        const ProgramResult dynamic = RunProgram({"readelf", "-d", libDir + "/" + soname});
        EXPECT_NE(dynamic.out.find("Library soname: [" + soname + "]"), std::string::npos) << dynamic.out << dynamic.err;
    }
    for (const std::string program : {"qrg-shell", "qx-sim"}) {
        const ProgramResult version = RunProgram({prefix + "/bin/" + program, "--version"});
        EXPECT_EQ(version.exitCode, 0);
        EXPECT_EQ(version.out, program + " " QRG_VERSION "\n");
    }
}

// What a measurement computer gets: the libraries under their SONAMEs only (no development
// links), the programs and the backend; each finds the next on its own.
TEST_F(Install, ARuntimeInstallRunsTheShellAndTheBackendOnTheirOwn)
{
    ASSERT_NO_FATAL_FAILURE(InstallInto("Runtime"));
    for (const std::string& file : {libDir + "/libqrgscpi.so", libDir + "/libqxvisa.so", prefix + "/include/qrgvisa.h"}) {
        EXPECT_FALSE(Exists(file)) << file;
    }
    const ProgramResult shell = RunProgram({prefix + "/bin/qrg-shell", "-c", "SYST:ERR:COUN?"});
    EXPECT_EQ(shell.exitCode, 0) << shell.err;
    EXPECT_EQ(shell.out, "0\n");

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const ProgramResult python = RunPython({QRG_SOURCE_DIR "/tests/examples/installed_backend.py", sim.ResourceName()},
                                           {{"PYTHONPATH", backendDir}, {"QRG_LIBRARY", ""}});
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(python.out.substr(0, python.out.find("QS40")),
              "installed with pyvisa_qrg\n" + libDir + "/" QRG_LIBRARY_SONAME "\nQuendrix,")
        << python.out;
}

TEST_F(Install, OtherBuildsFindItThroughCMakeAndPkgConfig)
{
    ASSERT_NO_FATAL_FAILURE(InstallInto());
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
    ExpectSweepReport(RunProgram({cmakeBuild + "/sweep", resource}));    // CMake gave it the library's path
    ExpectSweepReport(RunProgram({prefix + "/sweep-pc", resource}));     // so did the pkg-config file
}

}  // namespace
