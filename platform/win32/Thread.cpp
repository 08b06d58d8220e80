// Threads as Windows kernel threads: the thread handle itself is signalled when the body ends.
#include "platform/Thread.h"

#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include <process.h>
#include <windows.h>

namespace qrg {

namespace {

// The C runtime's thread start (not bare CreateThread) so that the runtime's per-thread state
// is set up and released with the thread.
unsigned __stdcall RunBody(void* argument)
{
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(argument));
    (*body)();
    return 0;
}

}  // namespace

CThread::CThread(std::function<void()> body)
{
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    const std::uintptr_t handle = ::_beginthreadex(nullptr, 0, &RunBody, owned.get(), 0, nullptr);
    if (handle == 0) {
        throw std::system_error(errno, std::generic_category(), "_beginthreadex");
    }
    owned.release();  // the thread deletes it
    m_hThread = reinterpret_cast<void*>(handle);
}

CThread::~CThread()
{
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
}

bool CThread::HasEnded() { return WaitEnded(0); }

bool CThread::WaitEnded(std::uint32_t milliseconds) { return ::WaitForSingleObject(m_hThread, milliseconds) == WAIT_OBJECT_0; }

}  // namespace qrg
