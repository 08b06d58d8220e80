/*
 * Turns the benchmark results into a printed table of figures, each read from one or two counters
 * of a named run, compared with its target and given a verdict. Readings carry either a value or a
 * note saying why there is none, and the helpers that combine them pass the first missing input's
 * note through unchanged, so a skipped or absent run shows its reason in the table. The figure
 * list is built once, and each figure's reader is then applied to the results map, whose keys are
 * run names such as "BM_ListUpload/1" or "BM_EngineTypicalMix:median". Every run and counter name
 * used here must match what the benchmarks publish, or the figure reads "not run" or "no
 * <counter>".
 */
#include "bench/Figures.h"

#include <cstdio>
#include <functional>

namespace {

// One figure's outcome: a value, or no value and a note with the reason; the note may also
// accompany a value as extra detail.
struct Reading {
    std::optional<double> value;
    std::string note;
};

// A figure: how to read it, its unit, its target (a limit and whether it is a floor or a
// ceiling; no limit for figures given for scale).
struct Figure {
    // The row's label; the leading number groups related figures in the printed table.
    std::string name;
    // Computes the reading from the whole results map, so one figure can combine counters of one
    // or more runs.
    std::function<Reading(const BenchResults&)> read;
    const char* unit;
    // Without a limit the figure gets no verdict and is shown for scale or as the input of a
    // ratio.
    std::optional<double> limit;
    // Chooses the comparison: true means the value must be at least the limit, false at most; it
    // has no effect without a limit.
    bool atLeast;
    // Printed text only; the verdict is computed from limit and atLeast, not from this string.
    const char* target;
};

// Looks up run, then counter, and reports the first lookup that fails as the note: "not run", the
// run's skip message, or "no " plus the counter name.
Reading Counter(const BenchResults& results, const std::string& run, const std::string& counter)
{
    const auto found = results.find(run);
    if (found == results.end())
        return {std::nullopt, "not run"};
    // A skipped run can still hold counters published before it stopped, so its skip message takes
    // precedence over them.
    if (!found->second.skipped.empty())
        return {std::nullopt, found->second.skipped};
    const auto value = found->second.counters.find(counter);
    if (value == found->second.counters.end())
        return {std::nullopt, "no " + counter};
    return {value->second, ""};
}

// Notes that the figure holds units that answered errors (commands not built yet).
Reading WithErrors(Reading reading, const BenchResults& results, const std::string& run, const std::string& counter)
{
    // Replaces the note only when both the figure and the error counter have values and the error
    // count is positive; the value itself is kept, so a figure can read "met" while noting, say,
    // "3 unit(s) answered an error".
    const Reading errors = Counter(results, run, counter);
    if (reading.value && errors.value && *errors.value > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%g unit(s) answered an error", *errors.value);
        reading.note = text;
    }
    return reading;
}

// Subtracts b from a and multiplies by scale; a missing a wins over a missing b, so the note names
// the first counter that failed. With a zero reading as b this only converts units: 12,000 us with
// scale 1e-3 gives 12 ms.
Reading Difference(const Reading& a, const Reading& b, double scale = 1.0)
{
    if (!a.value)
        return a;
    if (!b.value)
        return b;
    return {(*a.value - *b.value) * scale, ""};
}

// Returns the first missing reading as it stands; otherwise divides, e.g. 1,100 us over 100 us
// gives 11.
Reading Ratio(const Reading& a, const Reading& b)
{
    if (!a.value)
        return a;
    if (!b.value || *b.value == 0)
        return b;
    return {*a.value / *b.value, ""};
}

using Reader = std::function<Reading(const BenchResults&)>;

// Readers of one benchmark run's counters: one counter, the difference and the ratio of two.
Reader Of(const char* run, const char* counter)
{
    // The lambdas capture the run and counter pointers by value; the string literals they point to
    // outlive the static figure list.
    return [=](const BenchResults& r) { return Counter(r, run, counter); };
}

Reader Above(const char* run, const char* counter, const char* floor)
{
    // The counter minus its floor in the same run, e.g. paced_idn_us 1,060 less pause_us 1,010
    // gives 50.
    return [=](const BenchResults& r) { return Difference(Counter(r, run, counter), Counter(r, run, floor)); };
}

Reader Times(const char* run, const char* counter, const char* floor)
{
    return [=](const BenchResults& r) { return Ratio(Counter(r, run, counter), Counter(r, run, floor)); };
}

// A ratio of two percentiles with both in the note.
Reader Spread(const std::string& run, const std::string& p50, const std::string& p99)
{
    // Divides p99 by p50, so a value of 1 means no tail; with p50 40 and p99 120 the reading is 3,
    // noted "p50 40 us, p99 120 us".
    return [=](const BenchResults& r) {
        const Reading low = Counter(r, run, p50);
        const Reading high = Counter(r, run, p99);
        Reading ratio = Ratio(high, low);
        if (ratio.value) {
            char text[96];
            std::snprintf(text, sizeof text, "p50 %.3g us, p99 %.3g us", *low.value, *high.value);
            ratio.note = text;
        }
        return ratio;
    };
}

// The private memory per idle session, with all its resident memory (VmRSS) in the note.
Reader PrivateMemory(const char* run)
{
    // The value is the resident figure and the VmRSS counter only supplies the note; without the
    // VmRSS counter the note is left empty rather than the reading lost.
    return [=](const BenchResults& r) {
        Reading reading = Counter(r, run, "resident_kib_per_session");
        const Reading all = Counter(r, run, "vmrss_kib_per_session");
        if (reading.value && all.value) {
            char text[96];
            std::snprintf(text, sizeof text, "VmRSS +%.0f KiB with code first run", *all.value);
            reading.note = text;
        }
        return reading;
    };
}

// The sessions' figures: queries per second by count, their ratios between counts, and the
// spread of the latency; the library's fast sessions beside as many native connections and as
// many raw replays of the query's exchange on the simulator.
void AddSessionFigures(std::vector<Figure>& figures)
{
    // Each server's counters are named prefix + "_qps_" or "_p50_us_"/"_p99_us_" + the session
    // count, e.g. "fast_qps_16".
    struct Server {
        std::string prefix;
        std::string name;
        bool spread;  // with the latency's spread
    };
    // Every session figure reads from this single run.
    const char* run = "BM_Sessions";
    const Server servers[] = {{"fast", "Fast sessions", true},
                              {"native", "Native connections", true},
                              {"raw", "qx-sim alone, raw exchanges", false}};
    for (const Server& server : servers) {
        const bool fast = server.prefix == "fast";
        // Only the fast sessions get limits; the other two rows carry this label in the target
        // column instead of a verdict.
        const char* anchor = server.prefix == "native" ? "(anchor)" : "(the simulator's own)";
        // Three throughput rows per server, shown without limits.
        for (const char* count : {"1", "16", "64"}) {
            const std::string qps = server.prefix + "_qps_" + count;
            figures.push_back({"9 " + server.name + " (" + count + "): FREQ queries per second",
                               [=](const BenchResults& r) { return Counter(r, run, qps); }, "q/s", std::nullopt,
                               false, "(measured)"});
        }
        // Computed outside the lambdas so each lambda captures its own std::string copy.
        const std::string one = server.prefix + "_qps_1";
        const std::string sixteen = server.prefix + "_qps_16";
        const std::string sixtyFour = server.prefix + "_qps_64";
        // Scaling checks: 16 sessions must reach at least 1.5 times the queries per second of one,
        // and 64 at least as many as 16.
        figures.push_back({"9 " + server.name + ": q/s of 16 / q/s of 1",
                           [=](const BenchResults& r) { return Ratio(Counter(r, run, sixteen), Counter(r, run, one)); },
                           "", fast ? std::optional<double>(1.5) : std::nullopt, true, fast ? ">= 1.5" : anchor});
        figures.push_back(
            {"9 " + server.name + ": q/s of 64 / q/s of 16",
             [=](const BenchResults& r) { return Ratio(Counter(r, run, sixtyFour), Counter(r, run, sixteen)); }, "",
             fast ? std::optional<double>(1.0) : std::nullopt, true, fast ? ">= 1" : anchor});
        // The raw replays publish no percentiles, so they get no latency spread rows.
        if (!server.spread)
            continue;
        // The tail must stay within five times the median, checked with atLeast false.
        for (const char* count : {"1", "16", "64"}) {
            figures.push_back({"9 " + server.name + " (" + count + "): p99 / p50 latency",
                               Spread(run, server.prefix + "_p50_us_" + count, server.prefix + "_p99_us_" + count), "",
                               fast ? std::optional<double>(5.0) : std::nullopt, false, fast ? "<= 5" : anchor});
        }
    }
}

std::vector<Figure> AllFigures()
{
    std::vector<Figure> figures = {
        {"1 Engine, typical mix, one core",
         [](const BenchResults& r) {
             // The ":median" suffix selects the aggregate row that ReportAggregatesOnly produces
             // for the repeated run.
             return WithErrors(Counter(r, "BM_EngineTypicalMix:median", "items_per_second"), r,
                               "BM_EngineTypicalMix:median", "errors_per_mix");
         },
         "units/s", 2e6, true, ">= 2,000,000"},
        {"2 LIST:FREQ, 1,000 values",
         [](const BenchResults& r) {
             return WithErrors(Counter(r, "BM_ListFrequency", "median_1000_us"), r, "BM_ListFrequency", "errors");
         },
         "us", std::nullopt, false, "(for the ratio)"},
        {"2 LIST:FREQ, 10,000 values",
         [](const BenchResults& r) {
             return WithErrors(Counter(r, "BM_ListFrequency", "median_10000_us"), r, "BM_ListFrequency", "errors");
         },
         "us", 1200, false, "<= 1,200"},
        {"2 LIST:FREQ ratio 10,000 / 1,000 (interleaved)", Times("BM_ListFrequency", "median_10000_us", "median_1000_us"),
         "", 11, false, "<= 11"},
        {"3 Floor: bare loopback TCP round trip", Of("BM_RoundTrips", "loopback_us"), "us", std::nullopt, false,
         "(measured)"},
        {"3 Anchor: native SCPI server, FREQ 1GHZ;FREQ?", Of("BM_RoundTrips", "native_freq_us"), "us", std::nullopt,
         false, "(measured)"},
        {"3 Floor of the default: the worker's 1 ms pause", Of("BM_RoundTrips", "pause_us"), "us", std::nullopt, false,
         "~1,000 (by design)"},
        {"3 Default: *IDN? round trip above the pause", Above("BM_RoundTrips", "paced_idn_us", "pause_us"), "us", 100,
         false, "< 100"},
        {"3 Default: FREQ 1GHZ;FREQ? above the pause", Above("BM_RoundTrips", "paced_freq_us", "pause_us"), "us", 100,
         false, "< 100"},
        {"3 Fast: *IDN? round trip (answered from held data)", Of("BM_RoundTrips", "fast_idn_us"), "us", std::nullopt,
         false, "(for the ratio)"},
        {"3 Fast: *IDN? / bare loopback round trip", Times("BM_RoundTrips", "fast_idn_us", "loopback_us"), "", 1.5,
         false, "<= 1.5"},
        {"3 Fast: FREQ 1GHZ;FREQ? round trip (an exchange)", Of("BM_RoundTrips", "fast_freq_us"), "us", std::nullopt,
         false, "(for the ratio)"},
        {"3 Fast: FREQ 1GHZ;FREQ? / native server's FREQ round trip",
         Times("BM_RoundTrips", "fast_freq_us", "native_freq_us"), "", 1.3, false, "<= 1.3"},
        {"3 Fast: context switches of the process per FREQ query", Of("BM_ContextSwitches", "fast_per_query"), "",
         2, false, "<= 2"},
        {"3 Native client: context switches per FREQ query", Of("BM_ContextSwitches", "native_per_query"), "",
         std::nullopt, false, "(anchor, ~1)"},
        {"4 viOpen with start-up",
         [](const BenchResults& r) {
             // A zero reading as b turns the difference into a plain conversion from microseconds
             // to milliseconds.
             return Difference(Counter(r, "BM_OpenClose", "open_median_us"), Reading{0.0, ""}, 1e-3);
         },
         "ms", 10, false, "<= 10"},
        {"4 viClose, default",
         [](const BenchResults& r) {
             return Difference(Counter(r, "BM_OpenClose", "close_median_us"), Reading{0.0, ""}, 1e-3);
         },
         "ms", 5, false, "<= 5"},
        {"4 viClose, fast",
         [](const BenchResults& r) {
             return Difference(Counter(r, "BM_OpenClose", "fast_close_median_us"), Reading{0.0, ""}, 1e-3);
         },
         "ms", 0.5, false, "<= 0.5"},
        {"5 10,000-point list upload beyond the simulator",
         [](const BenchResults& r) {
             // The simulator's own time for the same requests is subtracted, leaving what the
             // library adds; both medians are converted to milliseconds.
             return Difference(Counter(r, "BM_ListUpload/0", "upload_median_us"),
                               Counter(r, "BM_ListUpload/0", "simulator_median_us"), 1e-3);
         },
         "ms", 20, false, "<= 20"},
        {"5 (same, list sent by the model, no parsing)",
         [](const BenchResults& r) {
             return Difference(Counter(r, "BM_ListUploadModel", "upload_median_us"),
                               Counter(r, "BM_ListUploadModel", "simulator_median_us"), 1e-3);
         },
         "ms", 20, false, "<= 20"},
        {"5 Fast: 10,000-point list upload",
         [](const BenchResults& r) {
             return Difference(Counter(r, "BM_ListUpload/1", "upload_median_us"), Reading{0.0, ""}, 1e-3);
         },
         "ms", std::nullopt, false, "(for the ratio)"},
        {"5 Fast: list upload / same requests replayed raw",
         Times("BM_ListUpload/1", "upload_median_us", "simulator_median_us"), "", 1.3, false, "<= 1.3"},
        {"6 Private memory, one idle session (fresh process)",
         PrivateMemory("BM_IdleSessions/1/0"), "KiB", 64, false, "<= 64"},
        {"6 Private memory, 100 idle sessions (fresh process)",
         [](const BenchResults& r) { return Counter(r, "BM_IdleSessions/100/0", "resident_mib_total"); }, "MiB", 100,
         false, "<= 100"},
        {"6 Wake-ups of an idle session, default", Of("BM_IdleSessions/100/0", "wakeups_per_session_s"), "per s", 5,
         false, "a few (<= 5)"},
        {"6 Wake-ups of an idle session, fast", Of("BM_IdleSessions/100/1", "wakeups_per_session_s"), "per s", 5, false,
         "a few (<= 5)"},
        {"7 Formatting \"FREQ %f\\n\", one core", Of("BM_FormattedIo", "print_us"), "us", std::nullopt, false,
         "(within < 5 with the scan)"},
        {"7 Scanning \"%lf\", one core", Of("BM_FormattedIo", "scan_us"), "us", std::nullopt, false,
         "(within < 5 with the print)"},
        {"7 viPrintf + viQueryf beyond viWrite + viRead, CPU",
         [](const BenchResults& r) {
             // The failures counter only adds a note; the figure is the CPU time of the formatted
             // calls minus the raw calls.
             return WithErrors(Difference(Counter(r, "BM_FlavourFormattedIo", "formatted_cpu_us"),
                                          Counter(r, "BM_FlavourFormattedIo", "raw_cpu_us")),
                               r, "BM_FlavourFormattedIo", "failures");
         },
         "us", 5, false, "< 5"},
        {"8 viLock (exclusive), uncontended", Of("BM_Locks", "lock_us"), "us", 5, false, "< 5"},
        {"8 viUnlock, uncontended", Of("BM_Locks", "unlock_us"), "us", 5, false, "< 5"},
        {"8 Service-request event calls, slowest, per call", Of("BM_Events", "slowest_us"), "us", 5, false, "< 5"},
        {"8 Flavour viWrite/viRead above the core's, per call",
         [](const BenchResults& r) { return Difference(Counter(r, "BM_Locks", "free_us"), Counter(r, "BM_Locks", "core_us"), 0.5); },
         "us", 5, false, "< 5"},
        {"8 Same, the session holding the lock",
         [](const BenchResults& r) { return Difference(Counter(r, "BM_Locks", "held_us"), Counter(r, "BM_Locks", "core_us"), 0.5); },
         "us", 5, false, "< 5"},
    };
    // Appends the session figures after the fixed ones, so they print last.
    AddSessionFigures(figures);
    return figures;
}

}  // namespace

// Prints one row per figure in list order, with "-" as the value when the reading has none and its
// note in the last column.
void PrintFigures(const BenchResults& results)
{
    std::printf("\n%-58s %14s %-8s %-20s %s\n", "Figure (medians)", "measured", "unit", "target", "");
    std::printf("%s\n", std::string(118, '-').c_str());
    // Built on the first call and reused by later calls.
    static const std::vector<Figure> figures = AllFigures();
    for (const Figure& figure : figures) {
        const Reading reading = figure.read(results);
        char value[32] = "-";
        const char* verdict = "";
        if (reading.value) {
            // Large values print in full and smaller ones with three significant digits: 2,450,000
            // prints as 2450000, 123.456 as 123.
            std::snprintf(value, sizeof value, *reading.value >= 1e5 ? "%.0f" : "%.3g", *reading.value);
            // A figure without a limit keeps an empty verdict, which also suppresses the separator
            // before its note.
            if (figure.limit)
                verdict = (figure.atLeast ? *reading.value >= *figure.limit : *reading.value <= *figure.limit) ? "met"
                                                                                                               : "MISSED";
        }
        // The "; " separator appears only between a verdict and a non-empty note.
        std::printf("%-58s %14s %-8s %-20s %s%s%s\n", figure.name.c_str(), value, figure.unit, figure.target, verdict,
                    reading.note.empty() ? "" : (*verdict != '\0' ? "; " : ""), reading.note.c_str());
    }
}
