#pragma once
// Python programs as child processes: Debian's /usr/bin/python3, loading the library with ctypes.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"

// Python loads the library into an interpreter built without the sanitizers; their runtime has
// to come first, and the interpreter's own leaks are none of ours. The test program's build
// defines QRG_SANITIZER_PRELOAD (empty in a plain build).
inline ProgramSpec PythonProgram(std::vector<std::string> args)
{
    ProgramSpec spec;
    spec.argv = {"/usr/bin/python3"};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    if (std::string(QRG_SANITIZER_PRELOAD) != "") {
        spec.env = {{"LD_PRELOAD", QRG_SANITIZER_PRELOAD}, {"ASAN_OPTIONS", "detect_leaks=0"}};
    }
    return spec;
}
