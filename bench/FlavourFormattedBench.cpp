// Formatted I/O of the full VISA flavour end to end: viPrintf("FREQ %f\n") with
// viQueryf("FREQ?\n", "%lf") beside viWrite and viRead of the same bytes, on one session of
// libqrgvisa against the simulator. Each iteration takes one of each in turn, so that machine
// load sways both alike; the figure is what the formatted pair costs the calling thread's CPU
// beyond the raw one. The library is loaded at run time: it exports the same names as the
// libqrgscpi code this program is linked with.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchPersonality.h"
#include "bench/Samples.h"
#include "include/visa.h"
#include "platform/DynamicLibrary.h"
#include "sim/SimServer.h"

namespace {

// The flavour's functions this benchmark calls.
struct FlavourFunctions {
    explicit FlavourFunctions(const qrg::CDynamicLibrary& library)
        : openDefaultRM(library.Function<decltype(&viOpenDefaultRM)>("viOpenDefaultRM")),
          open(library.Function<decltype(&viOpen)>("viOpen")),
          close(library.Function<decltype(&viClose)>("viClose")),
          write(library.Function<decltype(&viWrite)>("viWrite")),
          read(library.Function<decltype(&viRead)>("viRead")),
          printf(library.Function<decltype(&viPrintf)>("viPrintf")),
          queryf(library.Function<decltype(&viQueryf)>("viQueryf"))
    {
    }
    bool Complete() const { return openDefaultRM && open && close && write && read && printf && queryf; }

    decltype(&viOpenDefaultRM) openDefaultRM;
    decltype(&viOpen) open;
    decltype(&viClose) close;
    decltype(&viWrite) write;
    decltype(&viRead) read;
    decltype(&viPrintf) printf;
    decltype(&viQueryf) queryf;
};

void BM_FlavourFormattedIo(benchmark::State& state)
{
    qrg::CDynamicLibrary library;
    if (!library.Open(QRG_FLAVOUR_LIBRARY)) {
        state.SkipWithError(("libqrgvisa did not load: " + library.LastError()).c_str());
        return;
    }
    const FlavourFunctions vi(library);
    qxsim::SimOptions options;
    options.personality = BenchPersonality();
    qxsim::CSimServer sim(options);
    ViSession rm = VI_NULL;
    ViSession session = VI_NULL;
    if (!vi.Complete() || !sim.Start().empty() || vi.openDefaultRM(&rm) != VI_SUCCESS ||
        vi.open(rm, (sim.ResourceName() + "::QRG").c_str(), VI_NO_LOCK, 5000, &session) != VI_SUCCESS) {
        state.SkipWithError("no flavour session on the simulator");
        return;
    }
    const std::string set = "FREQ 1000000000.000000\n";
    const std::string query = "FREQ?\n";
    char answer[64];
    double frequency = 0.0;
    int failures = 0;
    CSamples raw;
    CSamples formatted;
    for (auto _ : state) {
        TimedOnCpu(raw, [&] {
            ViUInt32 count = 0;
            failures += vi.write(session, reinterpret_cast<ViConstBuf>(set.data()), static_cast<ViUInt32>(set.size()), &count) != VI_SUCCESS;
            failures += vi.write(session, reinterpret_cast<ViConstBuf>(query.data()), static_cast<ViUInt32>(query.size()), &count) != VI_SUCCESS;
            failures += vi.read(session, reinterpret_cast<ViPBuf>(answer), sizeof answer, &count) != VI_SUCCESS_TERM_CHAR;
        });
        TimedOnCpu(formatted, [&] {
            failures += vi.printf(session, "FREQ %f\n", 1e9) != VI_SUCCESS;
            failures += vi.queryf(session, "FREQ?\n", "%lf", &frequency) != VI_SUCCESS;
        });
    }
    vi.close(rm);
    sim.Stop();
    state.counters["raw_cpu_us"] = raw.MedianUs();
    state.counters["formatted_cpu_us"] = formatted.MedianUs();
    state.counters["failures"] = failures + (frequency != 1e9);
}
BENCHMARK(BM_FlavourFormattedIo)->Iterations(2000)->UseRealTime();

}  // namespace
