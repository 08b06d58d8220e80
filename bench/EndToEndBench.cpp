// End to end through the VISA functions, libqxvisa.so, TCP loopback and the simulator: round
// trips, open and close, and the list upload. Figures that need commands not built yet skip
// with a note and are picked up as soon as the commands answer.
#include <string>

#include <benchmark/benchmark.h>

#include "api/SessionRegistry.h"
#include "bench/BenchPersonality.h"
#include "bench/ListMessage.h"
#include "bench/RawReplay.h"
#include "bench/Samples.h"
#include "bench/SimulatedSession.h"
#include "platform/Tick.h"
#include "scpi_gen/Device.h"

namespace {

constexpr const char* kNoError = "+0,\"No error\"\n";
constexpr std::size_t kListRequests = (kBenchListPoints + CGenerator::kFrequencyChunk - 1) / CGenerator::kFrequencyChunk;

// The message answers with response (or, without one, answers at all) within a short limit.
bool Answers(CSimulatedSession& session, const std::string& message, const char* response = nullptr)
{
    viSetAttribute(session.Handle(), VI_ATTR_TMO_VALUE, 300);
    const bool answered = session.Query(message) && (response == nullptr || session.Response() == response);
    viSetAttribute(session.Handle(), VI_ATTR_TMO_VALUE, 5000);
    return answered;
}

bool Started(benchmark::State& state, const CSimulatedSession& session)
{
    if (!session.Failure().empty())
        state.SkipWithError(session.Failure().c_str());
    return session.Failure().empty();
}

// The floor of a write-then-read loop: the worker's pause after every pass, as this machine
// sleeps it.
void BM_WorkerPause(benchmark::State& state)
{
    CSamples samples;
    for (auto _ : state)
        Timed(samples, [] { qrg::SleepMs(1); });
    samples.Publish(state, "median_us");
}
BENCHMARK(BM_WorkerPause)->Iterations(500)->UseRealTime();

void RoundTrip(benchmark::State& state, const std::string& message)
{
    CSimulatedSession session;
    if (!Started(state, session))
        return;
    if (!Answers(session, message)) {
        state.SkipWithError(("no response to " + message.substr(0, message.size() - 1) +
                             " (its commands are not built yet)").c_str());
        return;
    }
    CSamples samples;
    for (auto _ : state) {
        Timed(samples, [&] {
            if (!session.Query(message))
                state.SkipWithError("a round trip failed");
        });
    }
    samples.Publish(state, "median_us");
}
BENCHMARK_CAPTURE(RoundTrip, IDN, std::string("*IDN?\n"))->Iterations(1000)->UseRealTime();
BENCHMARK_CAPTURE(RoundTrip, FREQ, std::string("FREQ 1GHZ;FREQ?\n"))->Iterations(1000)->UseRealTime();

// viOpen with the full start-up, and viClose.
void BM_OpenClose(benchmark::State& state)
{
    CSimulatedSession server;  // its own session stays open; each iteration opens one more
    if (!Started(state, server))
        return;
    const std::string resource = server.Resource();
    CSamples opens;
    CSamples closes;
    for (auto _ : state) {
        ViSession vi = VI_NULL;
        ViStatus status = VI_SUCCESS;
        Timed(opens, [&] { status = viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &vi); });
        if (status != VI_SUCCESS) {
            state.SkipWithError("viOpen failed");
            break;
        }
        Timed(closes, [&] { viClose(vi); });
    }
    opens.Publish(state, "open_median_us");
    closes.Publish(state, "close_median_us");
}
BENCHMARK(BM_OpenClose)->Iterations(100)->UseRealTime();

// Times the upload, then the same requests sent again without us; both as medians.
template <typename Upload>
void TimeUpload(benchmark::State& state, CSimulatedSession& session, Upload&& upload)
{
    CRawReplay replay(session.Sim().ResourceName());
    if (!replay.IsOpen()) {
        state.SkipWithError("no raw session on the simulator");
        return;
    }
    CSamples uploads;
    CSamples simulator;
    for (auto _ : state) {
        session.Sim().ClearRecord();
        Timed(uploads, [&] { upload(); });
        const auto requests = LastRequests(session.Sim().Record(), kListRequests);
        state.counters["requests"] = static_cast<double>(requests.size());
        Timed(simulator, [&] {
            if (!replay.Run(requests))
                state.SkipWithError("the replay failed");
        });
    }
    uploads.Publish(state, "upload_median_us");
    simulator.Publish(state, "simulator_median_us");
}

// A 10,000-point frequency list in list mode through the VISA functions: the LIST:FREQ message
// (parsed, checked, then sent in 61 requests) answered by SYST:ERR? in the same message.
void BM_ListUpload(benchmark::State& state)
{
    CSimulatedSession session;
    if (!Started(state, session))
        return;
    // Continuous initiation is off after start-up, so no rounds run in list mode.
    if (!Answers(session, "*CLS;FREQ:MODE LIST;SYST:ERR?\n", kNoError) ||
        !Answers(session, "LIST:FREQ 1GHZ;SYST:ERR?\n", kNoError)) {
        state.SkipWithError("list mode or LIST:FREQ does not answer yet (its commands are not built yet)");
        return;
    }
    const std::string message = ListFrequencyMessage(kBenchListPoints, ";SYST:ERR?");
    TimeUpload(state, session, [&] {
        if (!session.Query(message) || session.Response() != kNoError)
            state.SkipWithError("the list upload failed");
    });
}
BENCHMARK(BM_ListUpload)->Iterations(30)->UseRealTime();

// The same transfer below the commands: the model's list sent by the device (61 requests),
// driven from here while the session's worker is idle.
void BM_ListUploadModel(benchmark::State& state)
{
    CSimulatedSession session;
    if (!Started(state, session))
        return;
    CGenerator& gen = AsDevice(SessionRegistry::Instance().Find(session.Handle())->Device()).Generator();
    gen.Settings().frequencyMode = SettingMode::kList;
    gen.Lists().frequency.clear();
    for (unsigned i = 0; i < kBenchListPoints; ++i)
        gen.Lists().frequency.push_back(1e9 + i * 1e5);
    TimeUpload(state, session, [&] {
        if (gen.SendList(CGenerator::kFrequencyList) != 0)
            state.SkipWithError("the list transfer failed");
    });
}
BENCHMARK(BM_ListUploadModel)->Iterations(30)->UseRealTime();

}  // namespace
