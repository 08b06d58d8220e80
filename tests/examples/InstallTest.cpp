// `cmake --install` into a fresh prefix, then what users do with it: run the installed programs,
// import the pyvisa backend from the installed tree, build the sweep example against libqrgscpi
// and a program written to the VISA standard against libqrgvisa, each through CMake's package and
// through pkg-config, and run them against the simulator. Nothing runs with LD_LIBRARY_PATH.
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
          libDir + "/libqrgvisa.so", libDir + "/" QRG_FLAVOUR_SONAME, prefix + "/include/qrgvisa.h", prefix + "/include/visa.h",
          prefix + "/include/visatype.h", prefix + "/bin/qrg-shell", prefix + "/bin/qx-sim", libDir + "/pkgconfig/qrgscpi.pc",
          libDir + "/pkgconfig/qrgvisa.pc", libDir + "/cmake/qrgscpi/qrgscpiConfig.cmake",
          libDir + "/cmake/qrgvisa/qrgvisaConfig.cmake", backendDir + "/pyvisa_qrg/__init__.py"}) {
        EXPECT_TRUE(Exists(file)) << file;
    }
    for (const std::string soname : {QRG_LIBRARY_SONAME, QRG_QXVISA_SONAME, QRG_FLAVOUR_SONAME}) {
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
// links), the programs and the backend; each finds the next on its own, the backend the full
// flavour installed beside libqrgscpi.
TEST_F(Install, ARuntimeInstallRunsTheShellAndTheBackendOnTheirOwn)
{
    for (const std::string component : {"Runtime", "Tools", "Python"}) {
        ASSERT_NO_FATAL_FAILURE(InstallInto(component));
    }
    for (const std::string& file :
         {libDir + "/libqrgscpi.so", libDir + "/libqxvisa.so", libDir + "/libqrgvisa.so", prefix + "/include/qrgvisa.h"}) {
        EXPECT_FALSE(Exists(file)) << file;
    }
    EXPECT_TRUE(Exists(libDir + "/" QRG_FLAVOUR_SONAME));
    const ProgramResult shell = RunProgram({prefix + "/bin/qrg-shell", "-c", "SYST:ERR:COUN?"});
    EXPECT_EQ(shell.exitCode, 0) << shell.err;
    EXPECT_EQ(shell.out, "0\n");

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const ProgramResult python = RunPython({QRG_SOURCE_DIR "/tests/examples/installed_backend.py", sim.ResourceName()},
                                           {{"PYTHONPATH", backendDir}, {"QRG_LIBRARY", ""}});
    ASSERT_EQ(python.exitCode, 0) << python.err;
    EXPECT_EQ(python.out.substr(0, python.out.find("QS40")),
              "installed with pyvisa_qrg\n" + libDir + "/" QRG_FLAVOUR_SONAME "\nQuendrix,")
        << python.out;
}

// Builds source with the compiler and the flags pkg-config gives for package.
ProgramResult BuildWithPkgConfig(const std::string& libDir, const std::string& package, const std::string& source,
                                 const std::string& output)
{
    ProgramSpec pkgConfig;
    pkgConfig.argv = {"sh", "-c", "$CC $CFLAGS \"$SOURCE\" -o \"$OUTPUT\" $(pkg-config --cflags --libs $PACKAGE) $LDFLAGS"};
    pkgConfig.env = {{"PKG_CONFIG_PATH", libDir + "/pkgconfig"}, {"CC", QRG_C_COMPILER}, {"CFLAGS", QRG_C_FLAGS},
                     {"LDFLAGS", QRG_EXE_LINKER_FLAGS}, {"SOURCE", source}, {"OUTPUT", output}, {"PACKAGE", package}};
    return RunProgram(pkgConfig);
}

TEST_F(Install, OtherBuildsFindBothLibrariesThroughCMakeAndPkgConfig)
{
    ASSERT_NO_FATAL_FAILURE(InstallInto());
    const std::string sweepSource = QRG_SOURCE_DIR "/examples/sweep.c";
    const std::string findIdnSource = QRG_SOURCE_DIR "/examples/find_idn.c";
    const std::string setFrequencySource = QRG_SOURCE_DIR "/examples/set_frequency.c";
    const std::string cmakeBuild = prefix + "/consumer-build";
    ProgramResult step = RunProgram({QRG_CMAKE, "-G", "Ninja", "-S", QRG_SOURCE_DIR "/tests/examples/consumer", "-B", cmakeBuild,
                                     "-DCMAKE_PREFIX_PATH=" + prefix, "-DSWEEP_SOURCE=" + sweepSource, "-DFIND_IDN_SOURCE=" + findIdnSource,
                                     "-DSET_FREQUENCY_SOURCE=" + setFrequencySource,
                                     "-DCMAKE_C_COMPILER=" QRG_C_COMPILER, "-DCMAKE_C_FLAGS=" QRG_C_FLAGS,
                                     "-DCMAKE_EXE_LINKER_FLAGS=" QRG_EXE_LINKER_FLAGS});
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;
    step = RunProgram({QRG_CMAKE, "--build", cmakeBuild});
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;
    step = BuildWithPkgConfig(libDir, "qrgscpi", sweepSource, prefix + "/sweep-pc");
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;
    step = BuildWithPkgConfig(libDir, "qrgvisa", findIdnSource, prefix + "/find_idn-pc");
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;
    step = BuildWithPkgConfig(libDir, "qrgvisa", setFrequencySource, prefix + "/set_frequency-pc");
    ASSERT_EQ(step.exitCode, 0) << step.out << step.err;

    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const std::string resource = sim.ResourceName() + "::QRG";
    ExpectSweepReport(RunProgram({cmakeBuild + "/sweep", resource}));    // CMake gave it the library's path
    ExpectSweepReport(RunProgram({prefix + "/sweep-pc", resource}));     // so did the pkg-config file
    for (const std::string& findIdn : {cmakeBuild + "/find_idn", prefix + "/find_idn-pc"}) {
        ProgramSpec run;
        run.argv = {findIdn};
        run.env = {{"QRG_RESOURCES", sim.ResourceName()}};
        const ProgramResult found = RunProgram(run);
        EXPECT_EQ(found.exitCode, 0) << found.out << found.err;
        EXPECT_EQ(found.out.substr(0, found.out.find(',')), resource + ": Quendrix") << found.out << found.err;
    }
    for (const std::string& setFrequency : {cmakeBuild + "/set_frequency", prefix + "/set_frequency-pc"}) {
        ProgramSpec run;
        run.argv = {setFrequency, "3.25e9"};
        run.env = {{"QRG_RESOURCES", sim.ResourceName()}};
        const ProgramResult set = RunProgram(run);
        EXPECT_EQ(set.exitCode, 0) << set.out << set.err;
        EXPECT_EQ(set.out.rfind("Quendrix,", 0), 0u) << set.out << set.err;
        EXPECT_NE(set.out.find("\nfrequency 3250000000 Hz, output 0\n"), std::string::npos) << set.out << set.err;
        run.env = {{"QRG_RESOURCES", ""}};
        const ProgramResult none = RunProgram(run);
        EXPECT_EQ(none.exitCode, 1);
        EXPECT_EQ(none.err.substr(0, none.err.find(':', 12)), "viFindRsrc: VI_ERROR_RSRC_NFOUND") << none.err;
    }
}

}  // namespace
