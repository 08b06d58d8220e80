// Formatted I/O on its own: the CPU time that formatting "FREQ %f\n" and scanning "%lf" add to a
// write and a read, on one core. The write buffer hands its bytes to nothing and the read
// buffer is refilled from memory, so that only the formatter and the scanner are timed. Each
// sample is a batch, taken in turn for the two, so that load on the machine sways both alike.
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/Samples.h"
#include "visa/format/FormatReader.h"
#include "visa/format/FormatWriter.h"
#include "visa/format/PrintBuffer.h"

namespace {

constexpr int kBatch = 200;

void BM_FormattedIo(benchmark::State& state)
{
    CPrintBuffer output([](const char*, std::size_t, bool) { return kFormatSuccess; });
    const std::string response = "1234567890.125\n";
    CScanBuffer input([&](char* to, std::size_t room, std::size_t& received, bool& end) {
        received = std::min(room, response.size());
        std::memcpy(to, response.data(), received);
        end = true;
        return kFormatSuccess;
    });
    CSamples print;
    CSamples scan;
    double value = 0.0;
    int failures = 0;
    for (auto _ : state) {
        TimedOnCpu(print, [&] {
            for (int i = 0; i < kBatch; ++i)
                failures += FormatPrintf(output, "FREQ %f\n", 1e9 + i) != kFormatSuccess;
        });
        TimedOnCpu(scan, [&] {
            for (int i = 0; i < kBatch; ++i)
                failures += FormatScanf(input, "%lf", &value).assigned != 1;
        });
    }
    benchmark::DoNotOptimize(value);
    state.counters["print_us"] = print.MedianUs() / kBatch;
    state.counters["scan_us"] = scan.MedianUs() / kBatch;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_FormattedIo)->MinTime(0.5);

}  // namespace
