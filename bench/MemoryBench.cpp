// What idle sessions cost: resident memory and how often their threads wake. The simulator
// runs as its own process here, so nothing of it is counted.
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SimProcess.h"
#include "include/qrgvisa.h"

namespace {

constexpr auto kSettle = std::chrono::milliseconds(300);
constexpr auto kWakeWindow = std::chrono::seconds(3);

double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// Context switches (voluntary and forced) of every thread of this process but the caller: each
// is a wake-up of a thread that was waiting or was preempted.
double OtherThreadsSwitches()
{
    const std::string self = std::to_string(static_cast<long>(::syscall(SYS_gettid)));
    double total = 0;
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr)
        return 0;
    while (const dirent* entry = ::readdir(tasks)) {
        const std::string tid = entry->d_name;
        if (tid == "." || tid == ".." || tid == self)
            continue;
        std::ifstream status("/proc/self/task/" + tid + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stod(line.substr(line.find(':') + 1));
        }
    }
    ::closedir(tasks);
    return total;
}

// Opens n sessions on a simulator process in the pacing setting given and leaves them idle.
void BM_IdleSessions(benchmark::State& state)
{
    CSimProcess sim;
    if (sim.ResourceName().empty()) {
        state.SkipWithError("qx-sim did not start");
        return;
    }
    const std::string resource = sim.ResourceName() + "::QRG";
    const auto n = static_cast<std::size_t>(state.range(0));
    const auto pacing = static_cast<ViUInt16>(state.range(1));
    for (auto _ : state) {
        // One session opened first and kept open, so that neither loading the libraries nor
        // memory freed by a closed session (and reused by the next) distorts the figure.
        ViSession warm = VI_NULL;
        if (viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &warm) != VI_SUCCESS) {
            state.SkipWithError("viOpen failed");
            break;
        }
        const double before = ResidentBytes();
        std::vector<ViSession> sessions(n, VI_NULL);
        for (ViSession& vi : sessions) {
            if (viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &vi) != VI_SUCCESS ||
                viSetAttribute(vi, QRG_ATTR_PACING, pacing) != VI_SUCCESS) {
                state.SkipWithError("viOpen or the pacing setting failed");
                break;
            }
        }
        std::this_thread::sleep_for(kSettle);
        const double after = ResidentBytes();
        const double switches = OtherThreadsSwitches();
        std::this_thread::sleep_for(kWakeWindow);
        const double woken = OtherThreadsSwitches() - switches;
        for (ViSession vi : sessions) {
            if (vi != VI_NULL)
                viClose(vi);
        }
        viClose(warm);
        const double seconds = std::chrono::duration<double>(kWakeWindow).count();
        state.counters["resident_kib_per_session"] = (after - before) / 1024.0 / static_cast<double>(n);
        state.counters["resident_mib_total"] = (after - before) / 1024.0 / 1024.0;
        state.counters["wakeups_per_session_s"] = woken / seconds / static_cast<double>(n + 1);  // and the first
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
