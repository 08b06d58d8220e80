#include "tools/qrg-shell/Options.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Typed lines come from the platform's line input (LineInput.h).
#if defined(_WIN32)
constexpr const char kTypedLinesNote[] =
    "Commands are read from standard input when it is not a console. The console keeps the\n"
    "session's lines (Up, Down, F7); Ctrl-Z or Ctrl-D, then Enter, leaves.\n";
#else
constexpr const char kTypedLinesNote[] =
    "Commands are read from standard input when it is not a terminal. Interactive\n"
    "lines are kept in ~/.qrg_shell_history.\n";
#endif

bool ParseMilliseconds(const std::string& text, std::uint32_t& value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    errno = 0;
    const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || number == 0 || number > 0xFFFFFFFEull) {
        return false;
    }
    value = static_cast<std::uint32_t>(number);
    return true;
}

}  // namespace

std::string ParseShellOptions(int argc, const char* const* argv, ShellOptions& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "-c" || arg == "--command" || arg == "-f" || arg == "--file" ||
                                arg == "--timeout" || arg == "--profile";
        if (takesValue && i + 1 >= argc) {
            return arg + " needs a value";
        }
        if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "-c" || arg == "--command") {
            options.commands.push_back(argv[++i]);
        } else if (arg == "-f" || arg == "--file") {
            options.scriptFile = argv[++i];
        } else if (arg == "--profile") {
            options.profile = argv[++i];
        } else if (arg == "--timeout") {
            if (!ParseMilliseconds(argv[++i], options.timeoutMs)) {
                return std::string("--timeout takes milliseconds from 1 to 4294967294, not ") + argv[i];
            }
        } else if (arg == "--no-errors") {
            options.reportErrors = false;
        } else if (arg == "--timing") {
            options.timing = true;
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--standard") {
            options.standard = true;
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (options.resource.empty()) {
            options.resource = arg;
        } else {
            return "more than one resource name: " + options.resource + " and " + arg;
        }
    }
    if (!options.commands.empty() && !options.scriptFile.empty()) {
        return "-c and -f cannot be used together";
    }
    if (!options.profile.empty() && !options.resource.empty()) {
        return "--profile is for the simulated generator, not for " + options.resource;
    }
    return "";
}

std::string ShellUsage()
{
    return "Usage: qrg-shell [options] [RESOURCE]\n"
           "An SCPI console for the generator, through the library's VISA functions.\n"
           "\n"
           "Without RESOURCE a simulated generator is started in-process and opened.\n"
           "RESOURCE is a VISA resource name with the ::QRG tag, for example\n"
           "  TCPIP0::10.0.0.5::5025::SOCKET::QRG\n"
           "\n"
           "Opening (and :reopen) resets the generator: QX_RESET, its operating mode, probes of its\n"
           "limits with frequency-sweep, trigger-output and RF-output settings. Its RF output is left\n"
           "off and the session starts from the start-up settings: a program already using the\n"
           "generator loses its RF output and settings. The shell gives an open " +
           std::to_string(kShellOpenLimitMs / 1000) +
           " s (a program's\n"
           "viOpen with timeout 0 has 5 s).\n"
           "\n"
           "Lines are SCPI program messages (FREQ 2GHZ;FREQ?) or shell commands:\n"
           "  :status   the generator's state as a table\n"
           "  :reopen   close the session and open it again (start-up settings)\n"
           "  :trigger  fire a trigger (the simulated generator only)\n"
           "  :rf       toggle the front-panel RF button (the simulated generator only)\n"
           "  :help     the shell commands\n"
           "  :quit     leave (or Ctrl-D; Ctrl-C gives up a typed line or a wait)\n"
           "Responses are printed with unprintable bytes made visible (\\n, \\r, \\t, \\xHH).\n"
           "An answer that comes after its time limit is printed as \"late answer to line N: ...\".\n"
           "\n"
           "Options:\n"
           "  -c, --command TEXT  run TEXT (one message per line) and exit; may be repeated\n"
           "  -f, --file FILE     run the lines of FILE ('-': standard input) and exit\n"
           "      --no-errors     do not read the error queue after each line\n"
           "      --timing        show how long each exchange took\n"
           "      --timeout MS    how long a line waits for its answer (default: the library's)\n"
           "      --fast          fast pacing: no 1 ms pause after each message\n"
           "      --standard      IEEE 488.2 answer forms: 0/1 booleans, decimal *STB?, *ESE, ...\n"
           "      --profile FILE  personality of the simulated generator (see qx-sim --help)\n"
           "  -h, --help          show this text\n"
           "      --version       print the version\n"
           "\n" +
           kTypedLinesNote +
           "Errors of script lines name the line: \"line 4: FREQ 99GHZ: -222,...\".\n"
           "Exit status: 0; 1 when a command queued an error or a VISA call failed (a time-out\n"
           "included); 2 for a bad command line.\n";
}
