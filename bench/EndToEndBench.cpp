// End to end through the VISA functions, libqxvisa.so, TCP loopback and the simulator: round
// trips in both pacing settings beside a bare loopback round trip and a native SCPI server's,
// open and close, and the list upload in both settings beside its raw replay. Figures that need
// commands not built yet skip with a note and are picked up as soon as the commands answer.
#include <functional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "api/SessionRegistry.h"
#include "bench/BenchPersonality.h"
#include "bench/ListMessage.h"
#include "bench/LoopbackEcho.h"
#include "bench/NativeScpi.h"
#include "bench/RawReplay.h"
#include "bench/Samples.h"
#include "bench/SimProcess.h"
#include "bench/SimulatedSession.h"
#include "platform/Tick.h"
#include "scpi_gen/Device.h"

namespace {

constexpr const char* kNoError = "+0,\"No error\"\n";
constexpr std::size_t kListRequests = (kBenchListPoints + CGenerator::kFrequencyChunk - 1) / CGenerator::kFrequencyChunk;

// The message answers with response (or, without one, answers at all) within a short limit.
bool Answers(CVisaSession& session, const std::string& message, const char* response = nullptr)
{
    viSetAttribute(session.Handle(), VI_ATTR_TMO_VALUE, 300);
    const bool answered = session.Query(message) && (response == nullptr || session.Response() == response);
    viSetAttribute(session.Handle(), VI_ATTR_TMO_VALUE, 5000);
    return answered;
}

bool Started(benchmark::State& state, const std::string& failure)
{
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    return failure.empty();
}

// One kind of round trip, timed in turn with the others (not timed without a counter).
struct Probe {
    const char* counter;
    std::function<bool()> run;
    CSamples samples;
};

// Round trips through the VISA functions in both pacing settings, beside their floors: the
// worker's 1 ms pause as this machine sleeps it, a bare TCP round trip over loopback, and the
// same FREQ query to a native SCPI server, which answers it as an instrument that speaks SCPI
// itself would. The library's sessions and the native server each run against a process of
// their own (qx-sim, qrg-bench-scpi-server). Each iteration takes one of each in turn, so that
// figures compared with each other (differences, ratios) see the same machine load. The default
// setting's round trips are those of a loop of queries: each follows a query on the same
// session, whose pause it meets (after anything else the worker would have finished its pause
// already). Its floor is likewise a pause that follows a pause, as the worker's pauses in such a
// loop do: a machine sleeps longer when nothing else ran meanwhile. *IDN? is answered from what
// the library holds since the open; FREQ 1GHZ;FREQ? makes the instrument exchange.
void BM_RoundTrips(benchmark::State& state)
{
    const std::string idn = "*IDN?\n";
    const std::string freq = "FREQ 1GHZ;FREQ?\n";
    CSimProcess sim;
    CNativeScpiServer nativeServer;
    CNativeScpiClient native(nativeServer.Port());
    CVisaSession paced;
    CVisaSession fast;
    CLoopbackEcho echo;
    if (sim.ResourceName().empty()) {
        state.SkipWithError("qx-sim did not start");
        return;
    }
    if (!Started(state, paced.Open(sim.ResourceName() + "::QRG", QRG_PACING_PACED)) ||
        !Started(state, fast.Open(sim.ResourceName() + "::QRG", QRG_PACING_FAST)))
        return;
    if (!echo.IsConnected() || !native.IsConnected()) {
        state.SkipWithError("no loopback connection to the echo peer or the native SCPI server");
        return;
    }
    for (const std::string& message : {idn, freq}) {
        if (!Answers(paced, message) || !Answers(fast, message)) {
            state.SkipWithError(("no response to " + message.substr(0, message.size() - 1) +
                                 " (its commands are not built yet)").c_str());
            return;
        }
    }
    Probe probes[] = {
        {"loopback_us", [&] { return echo.RoundTrip(idn); }, {}},
        {"native_freq_us", [&] { return native.Query(freq); }, {}},
        {nullptr, [] { qrg::SleepMs(1); return true; }, {}},
        {"pause_us", [] { qrg::SleepMs(1); return true; }, {}},
        {nullptr, [&] { return paced.Query(idn); }, {}},
        {"paced_idn_us", [&] { return paced.Query(idn); }, {}},
        {"paced_freq_us", [&] { return paced.Query(freq); }, {}},
        {"fast_idn_us", [&] { return fast.Query(idn); }, {}},
        {"fast_freq_us", [&] { return fast.Query(freq); }, {}},
    };
    for (auto _ : state) {
        for (Probe& probe : probes) {
            bool done = false;
            if (probe.counter != nullptr)
                Timed(probe.samples, [&] { done = probe.run(); });
            else
                done = probe.run();
            if (!done) {
                state.SkipWithError("a round trip failed");
                return;
            }
        }
    }
    for (Probe& probe : probes) {
        if (probe.counter != nullptr)
            probe.samples.Publish(state, probe.counter);
    }
}
BENCHMARK(BM_RoundTrips)->Iterations(1000)->UseRealTime();

// viOpen with the full start-up, and viClose: of a session just opened in the default setting,
// and, in turn, of a fast session that has answered a query (as a session in use has).
void BM_OpenClose(benchmark::State& state)
{
    CSimulatedSession server;  // its own session stays open; each iteration opens two more
    if (!Started(state, server.Failure()))
        return;
    const std::string resource = server.Resource();
    CSamples opens;
    CSamples closes;
    CSamples fastCloses;
    std::vector<ViByte> answer(256);
    for (auto _ : state) {
        ViSession vi = VI_NULL;
        ViStatus status = VI_SUCCESS;
        Timed(opens, [&] { status = viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &vi); });
        if (status != VI_SUCCESS) {
            state.SkipWithError("viOpen failed");
            break;
        }
        Timed(closes, [&] { viClose(vi); });

        ViUInt32 count = 0;
        if (viOpen(VI_NULL, resource.c_str(), VI_NO_LOCK, 5000, &vi) != VI_SUCCESS) {
            state.SkipWithError("the fast session did not open");
            break;
        }
        if (viSetAttribute(vi, QRG_ATTR_PACING, QRG_PACING_FAST) != VI_SUCCESS ||
            viWrite(vi, reinterpret_cast<ViConstBuf>("*IDN?\n"), 6, &count) != VI_SUCCESS ||
            viRead(vi, answer.data(), static_cast<ViUInt32>(answer.size()), &count) != VI_SUCCESS_TERM_CHAR) {
            viClose(vi);
            state.SkipWithError("the fast session did not answer");
            break;
        }
        Timed(fastCloses, [&] { viClose(vi); });
    }
    opens.Publish(state, "open_median_us");
    closes.Publish(state, "close_median_us");
    fastCloses.Publish(state, "fast_close_median_us");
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
// (parsed, checked, then sent in 61 requests) answered by SYST:ERR? in the same message, in the
// pacing setting given.
void BM_ListUpload(benchmark::State& state)
{
    CSimulatedSession session(static_cast<ViUInt16>(state.range(0)));
    if (!Started(state, session.Failure()))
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
BENCHMARK(BM_ListUpload)->Arg(QRG_PACING_PACED)->Arg(QRG_PACING_FAST)->Iterations(30)->UseRealTime();

// The same transfer below the commands: the model's list sent by the device (61 requests),
// driven from here while the session's worker is idle.
void BM_ListUploadModel(benchmark::State& state)
{
    CSimulatedSession session;
    if (!Started(state, session.Failure()))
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
