// Sessions that run side by side: 1, 16 and 64 fast sessions on one qx-sim process, each driven
// by a thread of its own that sends FREQ 1GHZ;FREQ? in a loop for a fixed time, beside the same
// number of connections, one thread each, to the native SCPI server (a process of its own that
// serves every connection on a thread of its own, as qx-sim does), and as many bare connections
// to the same qx-sim that replay the query's request packets raw: what the simulator alone
// gives at each count. Every iteration takes each count on all three in turn, so that the ratios
// between counts see one machine load. The figures are the total queries per second and the
// 50th and 99th percentiles of the queries' latency.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/NativeScpi.h"
#include "bench/RawReplay.h"
#include "bench/SimProcess.h"
#include "bench/SimulatedSession.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kCounts[] = {1, 16, 64};
constexpr std::size_t kMostSessions = 64;
constexpr auto kWindow = std::chrono::milliseconds(300);
const std::string kFreq = "FREQ 1GHZ;FREQ?\n";

// What the windows of one count on one server added up to.
struct Tally {
    double seconds = 0;
    std::vector<double> latencyUs;
    bool failed = false;

    double Percentile(double fraction)
    {
        if (latencyUs.empty())
            return 0;
        const auto at = latencyUs.begin() +
                        static_cast<std::ptrdiff_t>(std::floor(fraction * static_cast<double>(latencyUs.size() - 1)));
        std::nth_element(latencyUs.begin(), at, latencyUs.end());
        return *at;
    }
};

// Runs query(i) in a loop on n threads (i = 0 .. n-1) for one window and adds to tally.
void Drive(std::size_t n, const std::function<bool(std::size_t)>& query, Tally& tally)
{
    std::promise<void> start;
    const std::shared_future<void> go = start.get_future().share();
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::vector<std::vector<double>> latencies(n);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < n; ++i) {
        threads.emplace_back([&, i] {
            go.wait();
            while (!stop) {
                const auto begin = Clock::now();
                if (!query(i)) {
                    failed = true;
                    return;
                }
                latencies[i].push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
            }
        });
    }
    const auto begin = Clock::now();
    start.set_value();
    std::this_thread::sleep_for(kWindow);
    stop = true;
    for (std::thread& thread : threads)
        thread.join();
    tally.seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    for (const auto& some : latencies)
        tally.latencyUs.insert(tally.latencyUs.end(), some.begin(), some.end());
    tally.failed = tally.failed || failed;
}

void Publish(benchmark::State& state, const std::string& server, std::size_t count, Tally& tally)
{
    const std::string suffix = "_" + std::to_string(count);
    state.counters[server + "_qps" + suffix] = static_cast<double>(tally.latencyUs.size()) / tally.seconds;
    state.counters[server + "_p50_us" + suffix] = tally.Percentile(0.50);
    state.counters[server + "_p99_us" + suffix] = tally.Percentile(0.99);
}

// The request packets the library sends for one query, as a simulator in this process records
// them; empty when it could not be started or the query failed.
std::vector<std::vector<std::uint8_t>> RequestsOf(const std::string& message)
{
    CSimulatedSession session(QRG_PACING_FAST);
    if (!session.Failure().empty() || !session.Query(message))
        return {};
    session.Sim().ClearRecord();
    if (!session.Query(message))
        return {};
    const auto record = session.Sim().Record();
    return LastRequests(record, record.size());
}

void BM_Sessions(benchmark::State& state)
{
    const auto requests = RequestsOf(kFreq);
    if (requests.empty()) {
        state.SkipWithError("FREQ 1GHZ;FREQ? made no exchange on the simulator");
        return;
    }
    CSimProcess sim;
    CNativeScpiServer nativeServer;
    if (sim.ResourceName().empty() || nativeServer.Port() == 0) {
        state.SkipWithError("qx-sim or the native SCPI server did not start");
        return;
    }
    std::vector<std::unique_ptr<CVisaSession>> sessions;
    std::vector<std::unique_ptr<CNativeScpiClient>> natives;
    std::vector<std::unique_ptr<CRawReplay>> raws;
    for (std::size_t i = 0; i < kMostSessions; ++i) {
        sessions.push_back(std::make_unique<CVisaSession>());
        natives.push_back(std::make_unique<CNativeScpiClient>(nativeServer.Port()));
        raws.push_back(std::make_unique<CRawReplay>(sim.ResourceName()));
        const std::string failure = sessions.back()->Open(sim.ResourceName() + "::QRG", QRG_PACING_FAST);
        if (!failure.empty() || !natives.back()->IsConnected() || !raws.back()->IsOpen()) {
            state.SkipWithError(failure.empty() ? "no connection to the native SCPI server or qx-sim" : failure.c_str());
            return;
        }
    }
    const std::pair<const char*, std::function<bool(std::size_t)>> servers[] = {
        {"fast", [&](std::size_t i) { return sessions[i]->Query(kFreq); }},
        {"native", [&](std::size_t i) { return natives[i]->Query(kFreq); }},
        {"raw", [&](std::size_t i) { return raws[i]->Run(requests); }},
    };
    Tally tallies[std::size(servers)][std::size(kCounts)];
    for (auto _ : state) {
        for (std::size_t c = 0; c < std::size(kCounts); ++c) {
            for (std::size_t server = 0; server < std::size(servers); ++server)
                Drive(kCounts[c], servers[server].second, tallies[server][c]);
        }
    }
    for (std::size_t server = 0; server < std::size(servers); ++server) {
        for (std::size_t c = 0; c < std::size(kCounts); ++c) {
            if (tallies[server][c].failed) {
                state.SkipWithError("a query failed");
                return;
            }
            Publish(state, servers[server].first, kCounts[c], tallies[server][c]);
        }
    }
}
BENCHMARK(BM_Sessions)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
