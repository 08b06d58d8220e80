#pragma once
// A joinable thread whose end can be polled and awaited with a time limit.
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "platform/Event.h"

namespace qrg {

class CThread {
public:
    // Starts body on a new thread; throws std::system_error when no thread can be created.
    explicit CThread(std::function<void()> body);
    // Joins: the owner must have made the body end (see WaitEnded).
    ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    bool HasEnded();
    // True when the body ended within the limit; then the thread has been joined.
    bool WaitEnded(std::uint32_t milliseconds);

private:
#if defined(_WIN32)
    void* m_hThread = nullptr;  // the kernel thread (a HANDLE), signalled when the body has ended
#else
    CEvent m_ended{true, false};
    std::thread m_thread;
#endif
};

}  // namespace qrg
