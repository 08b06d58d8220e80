// Unloading the library while it has sessions open leaves it loaded: each session keeps the
// library it runs in, so its threads never run in unloaded code. Loaded again, the library still
// has the sessions; once the last is closed, the next unload takes effect.
#include <string>

#include <gtest/gtest.h>

#include "include/qrgvisa.h"
#include "platform/DynamicLibrary.h"
#include "sim/SimServer.h"
#include "tests/support/ChildProcess.h"

namespace {

#if defined(_WIN32)
const std::string kLibrary = ProgramFolder() + "\\qrgscpi.dll";
#else
const std::string kLibrary = QRG_LIBRARY;
#endif

using OpenFn = ViStatus(QRG_VI_FUNC*)(ViSession, ViConstRsrc, ViAccessMode, ViUInt32, ViPSession);
using CloseFn = ViStatus(QRG_VI_FUNC*)(ViObject);
using WriteFn = ViStatus(QRG_VI_FUNC*)(ViSession, ViConstBuf, ViUInt32, ViPUInt32);
using ReadFn = ViStatus(QRG_VI_FUNC*)(ViSession, ViPBuf, ViUInt32, ViPUInt32);

// Whether the module with this code is (still) loaded.
bool IsLoaded(const void* code)
{
    qrg::CDynamicLibrary probe;
    return probe.OpenContaining(code);
}

// *IDN? through the library's functions; empty when it failed.
std::string Identity(const qrg::CDynamicLibrary& library, ViSession vi)
{
    const std::string query = "*IDN?\n";
    char answer[256] = {};
    ViUInt32 n = 0;
    if (library.Function<WriteFn>("viWrite")(vi, reinterpret_cast<ViConstBuf>(query.data()), 6, &n) != VI_SUCCESS ||
        library.Function<ReadFn>("viRead")(vi, reinterpret_cast<ViPBuf>(answer), sizeof answer, &n) != VI_SUCCESS_TERM_CHAR) {
        return "";
    }
    return std::string(answer, n);
}

}  // namespace

TEST(Unload, WithSessionsOpenTheLibraryStaysUntilTheLastIsClosed)
{
    qxsim::CSimServer sim{qxsim::SimOptions{}};
    ASSERT_EQ(sim.Start(), "");
    const std::string resource = sim.ResourceName() + "::QRG";

    qrg::CDynamicLibrary library;
    ASSERT_TRUE(library.Open(kLibrary)) << library.LastError();
    const void* code = library.Symbol("viOpen");
    ViSession vi = 0;
    ASSERT_EQ(library.Function<OpenFn>("viOpen")(0, resource.c_str(), VI_NO_LOCK, 5000, &vi), VI_SUCCESS);
    ASSERT_NE(Identity(library, vi), "");

    library.Close();
    EXPECT_TRUE(IsLoaded(code)) << "the session keeps the library";

    // Loaded again, it is the same library with the same session.
    ASSERT_TRUE(library.Open(kLibrary)) << library.LastError();
    EXPECT_EQ(library.Symbol("viOpen"), code);
    EXPECT_NE(Identity(library, vi), "");
    EXPECT_EQ(library.Function<CloseFn>("viClose")(vi), VI_SUCCESS);

    library.Close();
    EXPECT_FALSE(IsLoaded(code)) << "nothing keeps the library any more";
    sim.Stop();
}
