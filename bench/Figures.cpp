#include "bench/Figures.h"

#include <cstdio>
#include <functional>

namespace {

struct Reading {
    std::optional<double> value;
    std::string note;
};

// A figure: how to read it, its unit, its target (a limit and whether it is a floor or a
// ceiling; no limit for figures given for scale).
struct Figure {
    const char* name;
    std::function<Reading(const BenchResults&)> read;
    const char* unit;
    std::optional<double> limit;
    bool atLeast;
    const char* target;
};

Reading Counter(const BenchResults& results, const std::string& run, const std::string& counter)
{
    const auto found = results.find(run);
    if (found == results.end())
        return {std::nullopt, "not run"};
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
    const Reading errors = Counter(results, run, counter);
    if (reading.value && errors.value && *errors.value > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "%g unit(s) answered an error", *errors.value);
        reading.note = text;
    }
    return reading;
}

Reading Difference(const Reading& a, const Reading& b, double scale = 1.0)
{
    if (!a.value)
        return a;
    if (!b.value)
        return b;
    return {(*a.value - *b.value) * scale, ""};
}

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
    return [=](const BenchResults& r) { return Counter(r, run, counter); };
}

Reader Above(const char* run, const char* counter, const char* floor)
{
    return [=](const BenchResults& r) { return Difference(Counter(r, run, counter), Counter(r, run, floor)); };
}

Reader Times(const char* run, const char* counter, const char* floor)
{
    return [=](const BenchResults& r) { return Ratio(Counter(r, run, counter), Counter(r, run, floor)); };
}

const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = {
        {"1 Engine, typical mix, one core",
         [](const BenchResults& r) {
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
        {"3 Floor of the default: the worker's 1 ms pause", Of("BM_RoundTrips", "pause_us"), "us", std::nullopt, false,
         "~1,000 (by design)"},
        {"3 Default: *IDN? round trip above the pause", Above("BM_RoundTrips", "paced_idn_us", "pause_us"), "us", 100,
         false, "< 100"},
        {"3 Default: FREQ 1GHZ;FREQ? above the pause", Above("BM_RoundTrips", "paced_freq_us", "pause_us"), "us", 100,
         false, "< 100"},
        {"3 Fast: *IDN? round trip", Of("BM_RoundTrips", "fast_idn_us"), "us", std::nullopt, false, "(for the ratio)"},
        {"3 Fast: *IDN? / loopback round trip", Times("BM_RoundTrips", "fast_idn_us", "loopback_us"), "", 1.5, false,
         "<= 1.5"},
        {"3 Fast: FREQ 1GHZ;FREQ? round trip", Of("BM_RoundTrips", "fast_freq_us"), "us", std::nullopt, false,
         "(for the ratio)"},
        {"3 Fast: FREQ 1GHZ;FREQ? / loopback round trip", Times("BM_RoundTrips", "fast_freq_us", "loopback_us"), "", 3,
         false, "<= 3"},
        {"4 viOpen with start-up",
         [](const BenchResults& r) {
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
             return Difference(Counter(r, "BM_ListUpload", "upload_median_us"),
                               Counter(r, "BM_ListUpload", "simulator_median_us"), 1e-3);
         },
         "ms", 20, false, "<= 20"},
        {"5 (same, list sent by the model, no parsing)",
         [](const BenchResults& r) {
             return Difference(Counter(r, "BM_ListUploadModel", "upload_median_us"),
                               Counter(r, "BM_ListUploadModel", "simulator_median_us"), 1e-3);
         },
         "ms", 20, false, "<= 20"},
        {"6 Resident memory, one idle session",
         [](const BenchResults& r) { return Counter(r, "BM_IdleSessions/1/0", "resident_kib_per_session"); }, "KiB",
         1024, false, "<= 1,024"},
        {"6 Resident memory, 100 idle sessions",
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
    return figures;
}

}  // namespace

void PrintFigures(const BenchResults& results)
{
    std::printf("\n%-50s %14s %-8s %-20s %s\n", "Figure (medians)", "measured", "unit", "target", "");
    std::printf("%s\n", std::string(110, '-').c_str());
    for (const Figure& figure : Figures()) {
        const Reading reading = figure.read(results);
        char value[32] = "-";
        const char* verdict = "";
        if (reading.value) {
            std::snprintf(value, sizeof value, *reading.value >= 1e5 ? "%.0f" : "%.3g", *reading.value);
            if (figure.limit)
                verdict = (figure.atLeast ? *reading.value >= *figure.limit : *reading.value <= *figure.limit) ? "met"
                                                                                                               : "MISSED";
        }
        std::printf("%-50s %14s %-8s %-20s %s%s%s\n", figure.name, value, figure.unit, figure.target, verdict,
                    reading.note.empty() ? "" : (*verdict != '\0' ? "; " : ""), reading.note.c_str());
    }
}
