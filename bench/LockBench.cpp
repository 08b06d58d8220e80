// What the full flavour's locks cost when nobody contends for them: viLock and viUnlock on their
// own, and a viWrite + viRead round trip of the flavour (whose every call first asks the
// resource's lock for access) beside the same round trip through the core's functions, with no
// lock and with the session holding the exclusive lock. All on one simulator, fast pacing and the
// standard answer form, taken in turn in every iteration so that the differences see one machine
// load.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/FlavourLibrary.h"
#include "bench/Samples.h"
#include "bench/SimulatedSession.h"

namespace {

void BM_Locks(benchmark::State& state)
{
    const std::string idn = "*IDN?\n";
    CSimulatedSession core(QRG_PACING_FAST);
    CFlavourLibrary flavour;
    if (!core.Failure().empty() || !flavour.Failure().empty()) {
        state.SkipWithError((core.Failure() + flavour.Failure()).c_str());
        return;
    }
    const ViSession vi = flavour.Open(core.Resource(), 5000);  // fast pacing is the flavour's default
    viSetAttribute(core.Handle(), QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD);  // the flavour's answer form
    if (vi == VI_NULL || !core.Query(idn) || !flavour.Query(vi, idn)) {
        state.SkipWithError("the flavour's session did not answer");
        return;
    }
    CSamples coreTrips, freeTrips, heldTrips, locks, unlocks;
    bool done = true;
    const auto expect = [&done](bool ok) {
        if (!ok)
            done = false;
    };
    for (auto _ : state) {
        Timed(coreTrips, [&] { expect(core.Query(idn)); });
        Timed(freeTrips, [&] { expect(flavour.Query(vi, idn)); });
        Timed(locks, [&] { expect(flavour.viLock(vi, VI_EXCLUSIVE_LOCK, VI_TMO_IMMEDIATE, nullptr, nullptr) == VI_SUCCESS); });
        Timed(heldTrips, [&] { expect(flavour.Query(vi, idn)); });
        Timed(unlocks, [&] { expect(flavour.viUnlock(vi) == VI_SUCCESS); });
        if (!done) {
            state.SkipWithError("a call failed");
            return;
        }
    }
    coreTrips.Publish(state, "core_us");
    freeTrips.Publish(state, "free_us");
    heldTrips.Publish(state, "held_us");
    locks.Publish(state, "lock_us");
    unlocks.Publish(state, "unlock_us");
}
BENCHMARK(BM_Locks)->Iterations(2000)->UseRealTime();

}  // namespace
