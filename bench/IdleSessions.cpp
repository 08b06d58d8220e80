// qrg-bench-idle RESOURCE COUNT PACING: what idle sessions cost in a process that has done
// nothing else. It loads the libraries a session needs (this one's code is linked in; the
// instrument VISA library is loaded at run time), so that they do not count; then opens COUNT sessions on RESOURCE in the pacing setting given, lets them settle,
// and writes one line: the growth of its resident memory (VmRSS) per session in KiB, and in
// total in MiB, and the context switches per second of each session's threads over a few
// seconds of idling. It closes the sessions and exits once it has written the line.
#include <dirent.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "include/qrgvisa.h"
#include "scpi_gen/Driver/InstrumentVisaLibrary.h"

namespace {

constexpr auto kSettle = std::chrono::milliseconds(300);
constexpr auto kWakeWindow = std::chrono::seconds(3);

// A number of the "Name:   value" lines of a /proc status file, summed over every name given.
double StatusValue(const std::string& path, std::initializer_list<const char*> names)
{
    std::ifstream status(path);
    std::string line;
    double total = 0;
    while (std::getline(status, line)) {
        for (const char* name : names) {
            if (line.rfind(name, 0) == 0)
                total += std::strtod(line.c_str() + std::char_traits<char>::length(name), nullptr);
        }
    }
    return total;
}

struct Resident {
    double privateKib;
    double allKib;
};

Resident ResidentNow()
{
    return {StatusValue("/proc/self/status", {"RssAnon:"}), StatusValue("/proc/self/status", {"VmRSS:"})};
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
        if (tid != "." && tid != ".." && tid != self)
            total += StatusValue("/proc/self/task/" + tid + "/status",
                                 {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"});
    }
    ::closedir(tasks);
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: qrg-bench-idle RESOURCE COUNT PACING\n");
        return 2;
    }
    const std::string resource = argv[1];
    const auto n = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
    const auto pacing = static_cast<ViUInt16>(std::strtoul(argv[3], nullptr, 10));
    if (n == 0 || !InstrumentVisaLibrary().IsBound()) {
        std::printf("failed: no sessions asked for, or no instrument VISA library\n");
        return 1;
    }
    const Resident before = ResidentNow();
    std::vector<ViSession> sessions(n, VI_NULL);
    for (ViSession& vi : sessions) {
        if (viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &vi) != VI_SUCCESS ||
            viSetAttribute(vi, QRG_ATTR_PACING, pacing) != VI_SUCCESS) {
            std::printf("failed: viOpen or the pacing setting\n");
            return 1;
        }
    }
    std::this_thread::sleep_for(kSettle);
    const Resident after = ResidentNow();
    const double switches = OtherThreadsSwitches();
    std::this_thread::sleep_for(kWakeWindow);
    const double woken = OtherThreadsSwitches() - switches;
    const double seconds = std::chrono::duration<double>(kWakeWindow).count();
    const auto count = static_cast<double>(n);
    const double grown = after.privateKib - before.privateKib;
    std::printf("%f %f %f %f\n", grown / count, grown / 1024.0, (after.allKib - before.allKib) / count,
                woken / seconds / count);
    std::fflush(stdout);
    for (ViSession vi : sessions)
        viClose(vi);
    return 0;
}
