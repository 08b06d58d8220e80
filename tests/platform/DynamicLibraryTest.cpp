#include <string>
#include <utility>

#if !defined(_WIN32)
#include <dlfcn.h>
#endif
#include <gtest/gtest.h>

#include "platform/DynamicLibrary.h"

using namespace qrg;

namespace {
const std::string kFixture = QRG_DL_FIXTURE;

// A path in one spelling: the Windows loader reports drive letters and backslashes.
std::string Portable(std::string path)
{
    for (char& c : path) {
        c = c == '\\' ? '/' : c;
    }
    return path.size() >= 2 && path[1] == ':' ? path.substr(2) : path;
}
}  // namespace

TEST(DynamicLibrary, FindsFunctionsAndDataOfAnOpenedLibrary)
{
    CDynamicLibrary library;
    ASSERT_TRUE(library.Open(kFixture)) << library.LastError();
    const auto answer = library.Function<int (*)()>("qrg_fixture_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library.Symbol("no_such_symbol"), nullptr);

#if !defined(_WIN32)
    // Opened locally: its names do not leak into the process-wide lookup.
    EXPECT_EQ(::dlsym(RTLD_DEFAULT, "qrg_fixture_answer"), nullptr);
#endif

    // The library's own objects locate it on disk.
    const void* marker = library.Symbol("qrg_fixture_marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(Portable(ModuleDirectory(marker)), Portable(kFixture.substr(0, kFixture.rfind('/'))));

    CDynamicLibrary moved(std::move(library));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_EQ(moved.Function<int (*)()>("qrg_fixture_answer")(), 42);
    moved.Close();
    EXPECT_FALSE(moved.IsOpen());
    EXPECT_EQ(moved.Symbol("qrg_fixture_answer"), nullptr);
}

TEST(DynamicLibrary, FailedOpenExplainsItself)
{
    CDynamicLibrary library;
    EXPECT_FALSE(library.Open(kFixture + ".missing"));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_NE(library.LastError().find(".missing"), std::string::npos) << library.LastError();
    EXPECT_EQ(library.Symbol("qrg_fixture_answer"), nullptr);
}

TEST(DynamicLibrary, ModuleDirectoryOfUnmappedAddressIsEmpty)
{
    EXPECT_EQ(ModuleDirectory(nullptr), "");
    int onTheStack = 0;
    EXPECT_EQ(ModuleDirectory(&onTheStack), "");
}

TEST(DynamicLibrary, AReferenceByAddressKeepsTheLibraryLoaded)
{
    CDynamicLibrary library;
    ASSERT_TRUE(library.Open(kFixture)) << library.LastError();
    const void* marker = library.Symbol("qrg_fixture_marker");
    CDynamicLibrary held;
    ASSERT_TRUE(held.OpenContaining(marker)) << held.LastError();
    library.Close();

    CDynamicLibrary probe;
    EXPECT_TRUE(probe.OpenContaining(marker)) << "still loaded";
    EXPECT_EQ(*static_cast<const int*>(marker), 7);
    probe.Close();
    held.Close();
    EXPECT_FALSE(probe.OpenContaining(marker)) << "unloaded with its last reference";

    int onTheStack = 0;
    EXPECT_FALSE(probe.OpenContaining(&onTheStack));
    EXPECT_FALSE(probe.OpenContaining(nullptr));
}
