// The lock of one resource on its own: which requests it grants, nests and refuses, what each
// session may do meanwhile, how a waiting request ends (granted when a holder lets go, refused at
// its time-out, aborted when its session closes), and that it keeps sessions apart under load.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Patience.h"
#include "visa/ResourceLock.h"

namespace {

using namespace std::chrono_literals;

// What one step does with the lock, for the session A, B or C; every wait is immediate.
enum class Op { Lock, Unlock, Access, Close, State };

struct Step {
    char session;
    Op op;
    ViAccessMode type;    // Lock
    const char* key;      // Lock: the requested key
    ViStatus expected;    // State: the lock state
    const char* granted;  // Lock: the access key handed back
};

constexpr ViAccessMode X = VI_EXCLUSIVE_LOCK;
constexpr ViAccessMode S = VI_SHARED_LOCK;

Step Lock(char who, ViAccessMode type, const char* key, ViStatus expected, const char* granted = "")
{
    return {who, Op::Lock, type, key, expected, granted};
}
Step Unlock(char who, ViStatus expected) { return {who, Op::Unlock, 0, "", expected, ""}; }
Step Access(char who, ViStatus expected) { return {who, Op::Access, 0, "", expected, ""}; }
Step Close(char who) { return {who, Op::Close, 0, "", VI_SUCCESS, ""}; }
Step State(ViAccessMode state) { return {'A', Op::State, 0, "", static_cast<ViStatus>(state), ""}; }

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(ResourceLock, GrantsNestsAndRefusesAsTheLocksHeldAllow)
{
    const Case cases[] = {
        {"an exclusive lock nests, bars the others and goes with its last unlock",
         {Lock('A', X, "", VI_SUCCESS), State(VI_EXCLUSIVE_LOCK), Lock('A', X, "", VI_SUCCESS_NESTED_EXCLUSIVE),
          Access('A', VI_SUCCESS), Access('B', VI_ERROR_RSRC_LOCKED), Lock('B', X, "", VI_ERROR_RSRC_LOCKED),
          Lock('B', S, "", VI_ERROR_RSRC_LOCKED), Unlock('A', VI_SUCCESS_NESTED_EXCLUSIVE), Access('B', VI_ERROR_RSRC_LOCKED),
          Unlock('A', VI_SUCCESS), State(VI_NO_LOCK), Unlock('A', VI_ERROR_SESN_NLOCKED), Access('B', VI_SUCCESS),
          Lock('B', X, "", VI_SUCCESS)}},
        {"an exclusive request ignores the key it is given",
         {Lock('A', X, "key", VI_SUCCESS, ""), Unlock('A', VI_SUCCESS), State(VI_NO_LOCK)}},
        {"the requested key becomes the shared lock's key and only that key joins it",
         {Lock('A', S, "bench 3", VI_SUCCESS, "bench 3"), State(VI_SHARED_LOCK), Lock('B', S, "bench 3", VI_SUCCESS, "bench 3"),
          Lock('C', S, "bench 4", VI_ERROR_RSRC_LOCKED), Lock('C', S, "", VI_ERROR_RSRC_LOCKED),
          Lock('C', X, "", VI_ERROR_RSRC_LOCKED), Access('B', VI_SUCCESS), Access('C', VI_ERROR_RSRC_LOCKED),
          Unlock('A', VI_SUCCESS), Access('C', VI_ERROR_RSRC_LOCKED), Unlock('B', VI_SUCCESS), State(VI_NO_LOCK),
          Lock('C', S, "bench 4", VI_SUCCESS, "bench 4")}},
        {"a nested shared request keeps the key: none or the same one",
         {Lock('A', S, "k", VI_SUCCESS, "k"), Lock('A', S, "", VI_SUCCESS_NESTED_SHARED, "k"),
          Lock('A', S, "k", VI_SUCCESS_NESTED_SHARED, "k"), Lock('A', S, "other", VI_ERROR_INV_ACCESS_KEY),
          Unlock('A', VI_SUCCESS_NESTED_SHARED), Unlock('A', VI_SUCCESS_NESTED_SHARED), Unlock('A', VI_SUCCESS)}},
        {"a session sharing the lock may take the exclusive one and bar the other sharers",
         {Lock('A', S, "k", VI_SUCCESS, "k"), Lock('B', S, "k", VI_SUCCESS, "k"), Lock('A', X, "", VI_SUCCESS),
          State(VI_EXCLUSIVE_LOCK), Access('A', VI_SUCCESS), Access('B', VI_ERROR_RSRC_LOCKED),
          Lock('B', X, "", VI_ERROR_RSRC_LOCKED), Lock('C', S, "k", VI_ERROR_RSRC_LOCKED),
          Unlock('A', VI_SUCCESS_NESTED_SHARED), State(VI_SHARED_LOCK), Access('B', VI_SUCCESS),
          Lock('C', S, "k", VI_SUCCESS, "k")}},
        {"a session outside the shared lock cannot take the exclusive one",
         {Lock('A', S, "k", VI_SUCCESS, "k"), Lock('B', X, "", VI_ERROR_RSRC_LOCKED)}},
        {"the holder of the exclusive lock may still take a shared one",
         {Lock('A', X, "", VI_SUCCESS), Lock('A', S, "k", VI_SUCCESS, "k"), Lock('B', S, "k", VI_ERROR_RSRC_LOCKED),
          Unlock('A', VI_SUCCESS_NESTED_SHARED), Lock('B', S, "k", VI_SUCCESS, "k"), Access('B', VI_SUCCESS)}},
        {"other lock types are refused",
         {Lock('A', VI_NO_LOCK, "", VI_ERROR_INV_LOCK_TYPE), Lock('A', 3, "", VI_ERROR_INV_LOCK_TYPE), State(VI_NO_LOCK)}},
        {"closing a session lets go of all its locks, however nested, and aborts what it asks later",
         {Lock('A', S, "k", VI_SUCCESS, "k"), Lock('B', S, "k", VI_SUCCESS, "k"), Lock('A', X, "", VI_SUCCESS),
          Lock('A', X, "", VI_SUCCESS_NESTED_EXCLUSIVE), Close('A'), State(VI_SHARED_LOCK), Access('B', VI_SUCCESS), Close('B'),
          State(VI_NO_LOCK), Lock('C', S, "new", VI_SUCCESS, "new"), Lock('A', X, "", VI_ERROR_ABORT),
          Access('A', VI_ERROR_ABORT), Unlock('A', VI_ERROR_SESN_NLOCKED)}},
    };
    for (const Case& c : cases) {
        CResourceLock lock;
        CLockHold holds[3];
        std::size_t index = 0;
        for (const Step& step : c.steps) {
            CLockHold& hold = holds[step.session - 'A'];
            const std::string where = std::string(c.name) + ", step " + std::to_string(++index);
            std::string accessKey;
            switch (step.op) {
            case Op::Lock:
                EXPECT_EQ(lock.Lock(hold, step.type, VI_TMO_IMMEDIATE, step.key, accessKey), step.expected) << where;
                EXPECT_EQ(accessKey, step.granted) << where;
                break;
            case Op::Unlock:
                EXPECT_EQ(lock.Unlock(hold), step.expected) << where;
                break;
            case Op::Access:
                EXPECT_EQ(lock.WaitForAccess(hold, VI_TMO_IMMEDIATE), step.expected) << where;
                break;
            case Op::Close:
                lock.Release(hold);
                break;
            case Op::State:
                EXPECT_EQ(lock.State(), static_cast<ViAccessMode>(step.expected)) << where;
                break;
            }
        }
    }
}

TEST(ResourceLock, ASharedRequestWithoutAKeyGetsAKeyOfItsOwnThatOthersJoinBy)
{
    CResourceLock lock;
    CLockHold a, b;
    std::string key, again, joined;
    ASSERT_EQ(lock.Lock(a, S, VI_TMO_IMMEDIATE, "", key), VI_SUCCESS);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(lock.Lock(a, S, VI_TMO_IMMEDIATE, "", again), VI_SUCCESS_NESTED_SHARED);
    EXPECT_EQ(again, key);
    EXPECT_EQ(lock.Lock(b, S, VI_TMO_IMMEDIATE, key, joined), VI_SUCCESS);
    EXPECT_EQ(joined, key);

    CResourceLock other;
    CLockHold c;
    std::string otherKey;
    ASSERT_EQ(other.Lock(c, S, VI_TMO_IMMEDIATE, "", otherKey), VI_SUCCESS);
    EXPECT_NE(otherKey, key) << "every generated key is new";
}

// A request that waits: for which session, and what it asks.
struct Waiter {
    const char* what;
    std::function<ViStatus(CResourceLock&, CLockHold&, ViUInt32)> request;
};

std::vector<Waiter> Waiters()
{
    return {
        {"an exclusive lock", [](CResourceLock& l, CLockHold& h, ViUInt32 t) { std::string k; return l.Lock(h, X, t, "", k); }},
        {"a shared lock by another key",
         [](CResourceLock& l, CLockHold& h, ViUInt32 t) { std::string k; return l.Lock(h, S, t, "other", k); }},
        {"access", [](CResourceLock& l, CLockHold& h, ViUInt32 t) { return l.WaitForAccess(h, t); }},
    };
}

// The holder's lock that makes every waiter wait.
void HoldShared(CResourceLock& lock, CLockHold& holder)
{
    std::string key;
    ASSERT_EQ(lock.Lock(holder, S, VI_TMO_IMMEDIATE, "mine", key), VI_SUCCESS);
}

TEST(ResourceLock, AWaitingRequestIsGrantedWhenTheHolderLetsGoOrCloses)
{
    for (const Waiter& waiter : Waiters()) {
        for (const bool byClose : {false, true}) {
            CResourceLock lock;
            CLockHold holder, waiting;
            HoldShared(lock, holder);
            auto result = std::async(std::launch::async, [&] { return waiter.request(lock, waiting, VI_TMO_INFINITE); });
            EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout) << waiter.what << " is granted only when the lock goes";
            if (byClose) {
                lock.Release(holder);
            } else {
                EXPECT_EQ(lock.Unlock(holder), VI_SUCCESS);
            }
            ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kSessionPatienceMs)), std::future_status::ready) << waiter.what;
            EXPECT_EQ(result.get(), VI_SUCCESS) << waiter.what << (byClose ? ", holder closed" : ", holder unlocked");
        }
    }
}

TEST(ResourceLock, AWaitingRequestIsRefusedAtItsTimeOutAndAbortedWhenItsSessionCloses)
{
    for (const Waiter& waiter : Waiters()) {
        CResourceLock lock;
        CLockHold holder, waiting;
        HoldShared(lock, holder);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(waiter.request(lock, waiting, 100), VI_ERROR_RSRC_LOCKED) << waiter.what;
        EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms) << waiter.what << " waits its whole time-out";

        auto result = std::async(std::launch::async, [&] { return waiter.request(lock, waiting, VI_TMO_INFINITE); });
        EXPECT_EQ(result.wait_for(50ms), std::future_status::timeout) << waiter.what;
        lock.Release(waiting);
        ASSERT_EQ(result.wait_for(std::chrono::milliseconds(kSessionPatienceMs)), std::future_status::ready) << waiter.what;
        EXPECT_EQ(result.get(), VI_ERROR_ABORT) << waiter.what;
        EXPECT_EQ(lock.State(), VI_SHARED_LOCK) << "the holder keeps its lock";
    }
}

// Threads that lock exclusively, share, use the resource and close, all at once: no two are
// ever inside the exclusive lock together, nor beside a sharer, and every lock ends released.
TEST(ResourceLock, KeepsSessionsApartWhileManyThreadsLockUnlockAndClose)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    CResourceLock lock;
    std::atomic<int> exclusive{0};
    std::atomic<int> sharing{0};
    std::atomic<int> overlaps{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            CLockHold hold;
            for (int round = 0; round < kRounds; ++round) {
                std::string key;
                const bool share = (round + t) % 3 == 0;
                if (lock.Lock(hold, share ? S : X, VI_TMO_INFINITE, share ? "group" : "", key) != VI_SUCCESS) {
                    ++overlaps;
                    continue;
                }
                std::atomic<int>& mine = share ? sharing : exclusive;
                std::atomic<int>& theirs = share ? exclusive : sharing;
                const int inside = ++mine;
                if ((!share && inside > 1) || theirs.load() > 0) {
                    ++overlaps;
                }
                std::this_thread::yield();
                --mine;
                if (round % 50 == 49) {
                    lock.Release(hold);  // a session closed while it held a lock; the next one starts afresh
                    hold = CLockHold{};
                } else if (lock.Unlock(hold) != VI_SUCCESS) {
                    ++overlaps;
                }
                (void)lock.WaitForAccess(hold, 1);
            }
            lock.Release(hold);
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(lock.State(), VI_NO_LOCK);
}

}  // namespace
