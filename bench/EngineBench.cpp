// The engine in process, on the immediate instrument: the typical mix of units, and LIST:FREQ
// with long value lists. Handlers that are not built yet answer -113; the error counters show
// it, and the figures pick the handlers up as soon as they exist.
#include <array>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchPersonality.h"
#include "bench/ImmediateDevice.h"
#include "bench/ListMessage.h"
#include "bench/Samples.h"

namespace {

// Seven program messages, eight units.
const std::array<std::string, 7> kTypicalMix = {"FREQ 1GHZ\n", "FREQ?\n", "POW -10DBM\n",
                                                "SOUR:FREQ:STAR 1GHZ;STOP 2GHZ\n", "*IDN?\n", "SYST:ERR?\n",
                                                "OUTP ON\n"};
constexpr int kUnitsPerMix = 8;

void BM_EngineTypicalMix(benchmark::State& state)
{
    CImmediateDevice bench(BenchPersonality());
    if (bench.OpenStatus() != VI_SUCCESS) {
        state.SkipWithError("the device did not start up on the immediate instrument");
        return;
    }
    CCountingStream& stream = bench.Stream();
    const std::uint64_t errorsBefore = stream.errors;
    const std::uint64_t requestsBefore = bench.Instrument().Requests();
    for (auto _ : state) {
        for (const std::string& message : kTypicalMix)
            bench.Execute(message);
    }
    const double mixes = static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kUnitsPerMix);
    state.counters["errors_per_mix"] = static_cast<double>(stream.errors - errorsBefore) / mixes;
    state.counters["exchanges_per_mix"] = static_cast<double>(bench.Instrument().Requests() - requestsBefore) / mixes;
}
BENCHMARK(BM_EngineTypicalMix)->Repetitions(5)->ReportAggregatesOnly(true);

// CPU time per LIST:FREQ message of 1,000 and of 10,000 values, the model in FIXed mode so that
// nothing is sent. The two sizes are taken in turn in every iteration, so that their ratio is not
// swayed by the machine's load changing between two separate runs.
void BM_ListFrequency(benchmark::State& state)
{
    CImmediateDevice bench(BenchPersonality());
    if (bench.OpenStatus() != VI_SUCCESS) {
        state.SkipWithError("the device did not start up on the immediate instrument");
        return;
    }
    struct Size {
        unsigned values;
        std::string message;
        CSamples samples;
    };
    Size sizes[] = {{1000, ListFrequencyMessage(1000), {}}, {10000, ListFrequencyMessage(10000), {}}};
    CCountingStream& stream = bench.Stream();
    const std::uint64_t errorsBefore = stream.errors;
    const std::uint64_t requestsBefore = bench.Instrument().Requests();
    for (auto _ : state) {
        for (Size& size : sizes)
            TimedOnCpu(size.samples, [&] { bench.Execute(size.message); });
    }
    for (Size& size : sizes)
        size.samples.Publish(state, "median_" + std::to_string(size.values) + "_us");
    state.counters["errors"] = static_cast<double>(stream.errors - errorsBefore) / static_cast<double>(state.iterations());
    state.counters["last_error"] = stream.lastError;
    state.counters["exchanges"] = static_cast<double>(bench.Instrument().Requests() - requestsBefore);
}
BENCHMARK(BM_ListFrequency)->MinTime(1.0);

}  // namespace
