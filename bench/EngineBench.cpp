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

// CPU time per LIST:FREQ message with n values, the model in FIXed mode so that nothing is sent.
void BM_ListFrequency(benchmark::State& state)
{
    CImmediateDevice bench(BenchPersonality());
    if (bench.OpenStatus() != VI_SUCCESS) {
        state.SkipWithError("the device did not start up on the immediate instrument");
        return;
    }
    const std::string message = ListFrequencyMessage(static_cast<unsigned>(state.range(0)));
    CCountingStream& stream = bench.Stream();
    const std::uint64_t errorsBefore = stream.errors;
    const std::uint64_t requestsBefore = bench.Instrument().Requests();
    CSamples samples;
    for (auto _ : state)
        TimedOnCpu(samples, [&] { bench.Execute(message); });
    samples.Publish(state, "median_us");
    state.counters["errors"] = static_cast<double>(stream.errors - errorsBefore) / static_cast<double>(state.iterations());
    state.counters["last_error"] = stream.lastError;
    state.counters["exchanges"] = static_cast<double>(bench.Instrument().Requests() - requestsBefore);
    state.counters["bytes"] = static_cast<double>(message.size());
}
BENCHMARK(BM_ListFrequency)->Arg(1000)->Arg(10000)->MinTime(0.5);

}  // namespace
