// viOpen keeps its open timeout whatever the instrument's start-up is waiting for: it fails with
// VI_ERROR_TMO within the timeout and a small margin, and leaves nothing behind it (the
// instrument's connection closed, no thread of the session left). An open timeout of 0 gives the
// start-up its default limit. Real time here: the open timeout is.
#include <chrono>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "SCPI_core/IOBuffer.h"
#include "tests/gen/SimulatedSession.h"
#include "tests/reliability/TimeBounds.h"
#include "tests/support/Patience.h"
#if !defined(_WIN32)
#include <dirent.h>
#endif

using namespace reliability;

namespace {

#if !defined(_WIN32)
// The threads of this process.
std::size_t ThreadCount()
{
    std::size_t count = 0;
    if (DIR* tasks = ::opendir("/proc/self/task")) {
        while (const dirent* entry = ::readdir(tasks))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(tasks);
    }
    return count;
}
#endif

class OpenTimeout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(sim.Start(), ""); }
    void TearDown() override { sim.Stop(); }

    qxsim::CSimServer sim{qxsim::SimOptions{}};
};

}  // namespace

TEST_F(OpenTimeout, AStartUpThatDoesNotFinishFailsTheOpenWithinItsTimeout)
{
    const std::string resource = sim.ResourceName() + "::QRG";
    struct Case {
        const char* what;
        const char* fault;
        ViUInt32 timeout;
    } cases[] = {
        {"no answer to the handshake", "QX_RESET:noanswer", 100},
        {"no answer to the mode exchange", "P_MODE:noanswer", 300},
        {"every answer late", "*:delay=150", 300},
        {"no answer to an identity file, open timeout 0", "P_FILE:noanswer", VI_TMO_IMMEDIATE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sim.ClearFaults();
        sim.InjectFault(Fault(c.fault));
#if !defined(_WIN32)
        const std::size_t threads = ThreadCount();
#endif
        ViSession vi = 77;
        const auto start = Clock::now();
        const ViStatus status = viOpen(0, resource.c_str(), VI_NO_LOCK, c.timeout, &vi);
        const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        const milliseconds limit(CIOBuffer::OpenHandshakeLimit(c.timeout));
        std::printf("%s: open timeout %u ms, viOpen took %lld ms\n", c.what, static_cast<unsigned>(c.timeout),
                    static_cast<long long>(took.count()));
        EXPECT_EQ(status, VI_ERROR_TMO);
        EXPECT_EQ(vi, 77u);
        EXPECT_GE(took.count(), (limit - milliseconds(20)).count());  // it did give the start-up its time
        EXPECT_LE(took.count(), (limit + kSlack).count());
        EXPECT_TRUE(Eventually([&] { return sim.ConnectionCount() == 0; }));
#if !defined(_WIN32)
        EXPECT_TRUE(Eventually([&] { return ThreadCount() == threads; })) << ThreadCount() << " threads, not " << threads;
#endif
    }
    // The instrument itself is fine.
    sim.ClearFaults();
    ViSession vi = 0;
    ASSERT_EQ(OpenPatientSession(resource, vi), VI_SUCCESS);
    EXPECT_EQ(QuerySession(vi, "*IDN?\n"), "Quendrix,QS40,000001\n");
    EXPECT_EQ(viClose(vi), VI_SUCCESS);
}
