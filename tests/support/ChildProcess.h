#pragma once
// Runs a program of the build (or any other) for tests of whole programs: starts it, collects
// what it prints, writes to its standard input and waits for its end. Bounded: a program still
// running at the time limit is killed.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct ProgramResult {
    int exitCode = -1;  // -1: killed by a signal or by the time limit
    std::string out;
    std::string err;
};

struct ProgramSpec {
    std::vector<std::string> argv;
    std::string input;                                     // written to its standard input
    std::vector<std::pair<std::string, std::string>> env;  // set for the program only
    int limitSeconds = 120;
};

class CChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // Starts spec.argv with the environment of spec.env added (spec.input is RunProgram's).
    explicit CChildProcess(const ProgramSpec& spec);
    // Kills a program that is still running.
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    bool IsStarted() const;
    // True once the standard output holds text; false when the program ended or the time ran out
    // first.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit);
    bool WriteInput(const std::string& text);
    void CloseInput();
    // Waits for the program's end: its exit status, or -1 when a signal killed it or it was
    // still running after limit (it is killed then).
    int Wait(std::chrono::milliseconds limit);

    std::string Out() const;
    std::string Err() const;

private:
    struct Streams;  // the process and its pipes, as the system has them

    // Collects output until done() holds (asked under m_lock), both output pipes have closed or
    // the deadline passes; returns done().
    bool Pump(Clock::time_point deadline, const std::function<bool()>& done);
    void Kill();
    int Reap();

    std::unique_ptr<Streams> m_streams;
    mutable std::mutex m_lock;  // guards the fields below
    std::condition_variable m_changed;
    std::string m_out;
    std::string m_err;
    int m_openPipes = 0;
};

// Runs the program to its end with spec.input as its whole standard input.
ProgramResult RunProgram(const ProgramSpec& spec);
ProgramResult RunProgram(std::vector<std::string> argv);

// The folder of the running test program: the build's bin folder, where the programs are.
std::string ProgramFolder();
