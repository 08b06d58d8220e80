#pragma once
// Time bounds for the reliability tests: every VISA call must return within its own limit plus
// kSlack, and the link's own limits (5 s for the open handshake, 10 s for an exchange) pass
// twenty times faster on the fast clock (FastClock.h), so that a test sees them run out within
// a second.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/qrgvisa.h"
#include "platform/Tick.h"
#include "tests/support/FastClock.h"

namespace reliability {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What a call may take beyond its limit: scheduling on a loaded machine, one read slice of the
// instrument library being noticed, a sanitizer's slowdown.
constexpr milliseconds kSlack{700};
// The longest a viClose may take, whatever the session is doing.
constexpr milliseconds kCloseLimit{1500};
// The session time-out the tests use for viWrite and viRead.
constexpr ViUInt32 kTmoMs = 300;

// Runs call and checks that it returned within limit plus kSlack.
template <typename Call>
ViStatus WithinLimit(milliseconds limit, Call call, const char* what)
{
    const auto start = Clock::now();
    const ViStatus status = call();
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    EXPECT_LE(took.count(), (limit + kSlack).count()) << what << " took " << took.count() << " ms";
    return status;
}

inline std::string StatusText(ViStatus status)
{
    char text[32];
    std::snprintf(text, sizeof text, "<status 0x%08X>", static_cast<unsigned>(status));
    return text;
}

// Writes the whole message, each viWrite bounded by the session's time-out: a write takes
// everything, or times out having taken the whole messages the input queue had room for; the
// rest is offered again.
inline void WriteBounded(ViSession vi, const std::string& message, ViUInt32 tmoMs = kTmoMs)
{
    std::size_t written = 0;
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (written < message.size() && Clock::now() < end) {
        ViUInt32 accepted = 0;
        const ViStatus status = WithinLimit(milliseconds(tmoMs), [&] {
            return viWrite(vi, reinterpret_cast<const ViByte*>(message.data() + written),
                           static_cast<ViUInt32>(message.size() - written), &accepted);
        }, "viWrite");
        ASSERT_TRUE(status == VI_SUCCESS ? accepted == message.size() - written : status == VI_ERROR_TMO)
            << StatusText(status) << " after " << accepted << " bytes";
        written += accepted;
    }
    EXPECT_EQ(written, message.size());
}

// One viRead, bounded by the session's time-out: the response, or its failure status as text.
inline std::string ReadBounded(ViSession vi, ViUInt32 tmoMs = kTmoMs)
{
    std::vector<ViByte> buffer(4096);
    ViUInt32 n = 0;
    const ViStatus status = WithinLimit(milliseconds(tmoMs), [&] {
        return viRead(vi, buffer.data(), static_cast<ViUInt32>(buffer.size()), &n);
    }, "viRead");
    if (status < VI_SUCCESS)
        return StatusText(status);
    return std::string(reinterpret_cast<const char*>(buffer.data()), n);
}

// Reads until a response arrives (each read bounded), for at most tries reads.
inline std::string AwaitResponse(ViSession vi, int tries = 40)
{
    std::string response = StatusText(VI_ERROR_TMO);
    for (int i = 0; i < tries && response == StatusText(VI_ERROR_TMO); ++i)
        response = ReadBounded(vi);
    return response;
}

inline std::string QueryBounded(ViSession vi, const std::string& message)
{
    WriteBounded(vi, message);
    return AwaitResponse(vi);
}

}  // namespace reliability
