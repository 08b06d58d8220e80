// What the full flavour's service-request events cost per call when nobody contends for them: a
// round in which the queue is enabled, a query's waiting answer raises a service request (*SRE 16),
// viWaitOnEvent takes it from the queue, its context is closed and the queue is disabled. The
// query is not timed, only the four event calls; the figure is the slowest call's median.
#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/FlavourLibrary.h"
#include "bench/Samples.h"
#include "bench/SimulatedSession.h"

namespace {

void BM_Events(benchmark::State& state)
{
    CSimulatedSession core(QRG_PACING_FAST);  // only its simulator is used
    CFlavourLibrary flavour;
    if (!core.Failure().empty() || !flavour.Failure().empty()) {
        state.SkipWithError((core.Failure() + flavour.Failure()).c_str());
        return;
    }
    const ViSession vi = flavour.Open(core.Resource(), 5000);
    if (vi == VI_NULL || !flavour.Query(vi, "*SRE 16;*IDN?\n")) {
        state.SkipWithError("the flavour's session did not answer");
        return;
    }
    const std::string idn = "*IDN?\n";
    CSamples enables, waits, closes, disables;
    for (auto _ : state) {
        ViEventType type = 0;
        ViEvent event = VI_NULL;
        ViStatus enabled = VI_SUCCESS, waited = VI_SUCCESS, closed = VI_SUCCESS, disabled = VI_SUCCESS;
        Timed(enables, [&] { enabled = flavour.viEnableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE, VI_NULL); });
        const bool answered = flavour.Query(vi, idn);
        // The session's thread raises the request as it posts the answer: by the time the answer
        // has been read the request is nearly always queued, so the wait's median is its own cost.
        Timed(waits, [&] { waited = flavour.viWaitOnEvent(vi, VI_EVENT_SERVICE_REQ, 1000, &type, &event); });
        Timed(closes, [&] { closed = flavour.viClose(event); });
        Timed(disables, [&] { disabled = flavour.viDisableEvent(vi, VI_EVENT_SERVICE_REQ, VI_QUEUE); });
        if (!answered || enabled != VI_SUCCESS || waited != VI_SUCCESS || type != VI_EVENT_SERVICE_REQ ||
            closed != VI_SUCCESS || disabled != VI_SUCCESS) {
            state.SkipWithError("an event call failed");
            return;
        }
    }
    const double medians[] = {enables.MedianUs(), waits.MedianUs(), closes.MedianUs(), disables.MedianUs()};
    state.counters["enable_us"] = medians[0];
    state.counters["wait_us"] = medians[1];
    state.counters["close_us"] = medians[2];
    state.counters["disable_us"] = medians[3];
    state.counters["slowest_us"] = *std::max_element(std::begin(medians), std::end(medians));
}
BENCHMARK(BM_Events)->Iterations(2000)->UseRealTime();

}  // namespace
