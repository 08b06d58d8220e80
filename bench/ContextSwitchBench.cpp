// How often the application's process gives up a core per fast query: getrusage(RUSAGE_SELF)
// sums the voluntary and forced context switches of every thread of the process (the library's
// own threads included) on Linux, taken before and after a batch of FREQ 1GHZ;FREQ? through the
// VISA functions, and likewise for the same query sent to the native SCPI server with plain
// socket calls. The simulator and the native server run as processes of their own, and nothing
// else runs in this one meanwhile, so the counts are the queries' alone.
#include <sys/resource.h>

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/NativeScpi.h"
#include "bench/SimProcess.h"
#include "bench/VisaSession.h"

namespace {

constexpr int kBatch = 200;

double ProcessSwitches()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
}

// The context switches of kBatch queries, added to total; false when a query failed.
bool CountBatch(const std::function<bool()>& query, double& total)
{
    const double before = ProcessSwitches();
    for (int i = 0; i < kBatch; ++i) {
        if (!query())
            return false;
    }
    total += ProcessSwitches() - before;
    return true;
}

void BM_ContextSwitches(benchmark::State& state)
{
    const std::string freq = "FREQ 1GHZ;FREQ?\n";
    CSimProcess sim;
    CNativeScpiServer nativeServer;
    CNativeScpiClient native(nativeServer.Port());
    CVisaSession fast;
    const std::string failure =
        sim.ResourceName().empty() ? "qx-sim did not start" : fast.Open(sim.ResourceName() + "::QRG", QRG_PACING_FAST);
    if (!failure.empty() || !native.IsConnected() || !fast.Query(freq) || !native.Query(freq)) {
        state.SkipWithError(failure.empty() ? "no answer from the simulator or the native SCPI server" : failure.c_str());
        return;
    }
    double library = 0;
    double plain = 0;
    for (auto _ : state) {
        if (!CountBatch([&] { return fast.Query(freq); }, library) ||
            !CountBatch([&] { return native.Query(freq); }, plain)) {
            state.SkipWithError("a query failed");
            return;
        }
    }
    const auto queries = static_cast<double>(state.iterations()) * kBatch;
    state.counters["fast_per_query"] = library / queries;
    state.counters["native_per_query"] = plain / queries;
}
BENCHMARK(BM_ContextSwitches)->Iterations(10)->UseRealTime();

}  // namespace
