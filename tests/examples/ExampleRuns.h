#pragma once
// Running the examples and other clients against a simulated generator.
#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/PythonProgram.h"

// Runs Debian's Python 3 with the pyvisa backend of the source tree, unless env names other
// places.
inline ProgramResult RunPython(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {})
{
    ProgramSpec spec = PythonProgram(std::move(args));
    spec.argv[0] = QRG_PYTHON;
    spec.env.insert(spec.env.end(), {{"PYTHONPATH", QRG_SOURCE_DIR "/python"}, {"PYTHONDONTWRITEBYTECODE", "1"}});
    spec.env.insert(spec.env.end(), env.begin(), env.end());  // set later, so they win
    return RunProgram(spec);
}

// A sweep example either completes the sweep (exit 0, its "complete" line) or stops at the
// errors the generator queued and prints each (exit 1). Anything else fails: a VISA call that
// failed (2), a crash, a time-out, an error printed in another form.
inline void ExpectSweepReport(const ProgramResult& run)
{
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    EXPECT_NE(run.out.find("sweep of 11 points from 1 GHz to 2 GHz complete"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("SCPI error"), std::string::npos) << run.out;
}
