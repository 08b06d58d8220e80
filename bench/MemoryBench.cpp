// What idle sessions cost: private resident memory and how often their threads wake. Each
// figure is taken in a fresh process (qrg-bench-idle) that opens the sessions on a qx-sim
// process, so that neither what earlier benchmarks left in this process nor anything of the
// simulator counts.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/ChildProcess.h"
#include "bench/SimProcess.h"
#include "include/qrgvisa.h"

namespace {

// Opens n sessions in the pacing setting given in a fresh process and leaves them idle.
void BM_IdleSessions(benchmark::State& state)
{
    CSimProcess sim;
    if (sim.ResourceName().empty()) {
        state.SkipWithError("qx-sim did not start");
        return;
    }
    for (auto _ : state) {
        CChildProcess idle("qrg-bench-idle", {sim.ResourceName() + "::QRG", std::to_string(state.range(0)),
                                              std::to_string(state.range(1))});
        std::istringstream line(idle.FirstLine());
        double kibPerSession = 0;
        double mibTotal = 0;
        double allKibPerSession = 0;
        double wakeups = 0;
        if (!(line >> kibPerSession >> mibTotal >> allKibPerSession >> wakeups)) {
            state.SkipWithError(("qrg-bench-idle: " + idle.FirstLine()).c_str());
            break;
        }
        state.counters["resident_kib_per_session"] = kibPerSession;
        state.counters["resident_mib_total"] = mibTotal;
        state.counters["vmrss_kib_per_session"] = allKibPerSession;
        state.counters["wakeups_per_session_s"] = wakeups;
    }
}
BENCHMARK(BM_IdleSessions)
    ->Args({1, QRG_PACING_PACED})
    ->Args({100, QRG_PACING_PACED})
    ->Args({100, QRG_PACING_FAST})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
