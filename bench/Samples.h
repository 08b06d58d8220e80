#pragma once
// Per-operation timings for benchmarks whose figure is a median of single operations (a round
// trip, an open) rather than a mean over a batch.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class CSamples {
public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration d) { m_us.push_back(std::chrono::duration<double, std::micro>(d).count()); }
    bool Empty() const { return m_us.empty(); }

    // Median in microseconds (0 with no samples).
    double MedianUs()
    {
        if (m_us.empty())
            return 0;
        const auto middle = m_us.begin() + static_cast<std::ptrdiff_t>(m_us.size() / 2);
        std::nth_element(m_us.begin(), middle, m_us.end());
        return *middle;
    }

    // Publishes the median as counter name (µs).
    void Publish(benchmark::State& state, const std::string& name) { state.counters[name] = MedianUs(); }

private:
    std::vector<double> m_us;
};

// Times one operation into samples, by the clock on the wall.
template <typename Operation>
void Timed(CSamples& samples, Operation&& operation)
{
    const auto start = CSamples::Clock::now();
    operation();
    samples.Add(CSamples::Clock::now() - start);
}

// The CPU time this thread has used: what an operation costs on one core, whatever else the
// machine runs meanwhile.
inline std::chrono::nanoseconds ThreadCpuTime()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Times one operation into samples, by the CPU time of the calling thread.
template <typename Operation>
void TimedOnCpu(CSamples& samples, Operation&& operation)
{
    const auto start = ThreadCpuTime();
    operation();
    samples.Add(std::chrono::duration_cast<CSamples::Clock::duration>(ThreadCpuTime() - start));
}
