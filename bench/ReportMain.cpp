// qrg-bench-report: runs the benchmarks (Google Benchmark's options apply, e.g.
// --benchmark_filter) and prints every figure beside its target.
#include <benchmark/benchmark.h>

#include "bench/Figures.h"

namespace {

// Shows the runs as the console reporter does and keeps their counters for the table.
class CCollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            std::string key = run.run_name.function_name;
            if (!run.run_name.args.empty())
                key += "/" + run.run_name.args;
            if (!run.aggregate_name.empty())
                key += ":" + run.aggregate_name;
            BenchResult& result = results[key];
            if (run.error_occurred)
                result.skipped = "skipped: " + run.error_message;
            for (const auto& counter : run.counters)
                result.counters[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    BenchResults results;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintFigures(reporter.results);
    return 0;
}
