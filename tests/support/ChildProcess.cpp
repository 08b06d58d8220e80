#include "tests/support/ChildProcess.h"

bool CChildProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds limit)
{
    return Pump(Clock::now() + limit, [&] { return m_out.find(text) != std::string::npos; });
}

int CChildProcess::Wait(std::chrono::milliseconds limit)
{
    CloseInput();
    if (!Pump(Clock::now() + limit, [&] { return m_openPipes == 0; })) {
        Kill();
        Reap();
        return -1;
    }
    return Reap();
}

std::string CChildProcess::Out() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_out;
}

std::string CChildProcess::Err() const
{
    const std::lock_guard<std::mutex> hold(m_lock);
    return m_err;
}

ProgramResult RunProgram(const ProgramSpec& spec)
{
    ProgramResult result;
    CChildProcess child(spec);
    if (!child.IsStarted()) {
        return result;
    }
    // The input is small: it fits the pipe, so writing it all first cannot block for long.
    child.WriteInput(spec.input);
    result.exitCode = child.Wait(std::chrono::seconds(spec.limitSeconds));
    result.out = child.Out();
    result.err = child.Err();
    return result;
}

ProgramResult RunProgram(std::vector<std::string> argv)
{
    ProgramSpec spec;
    spec.argv = std::move(argv);
    return RunProgram(spec);
}
