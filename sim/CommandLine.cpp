#include "sim/CommandLine.h"

#include <cmath>

#include "sim/TextValues.h"

namespace qxsim {
namespace {

bool ParseWhole(const std::string& text, double low, double high, double& number)
{
    return ParseNumber(text, number) && number == std::floor(number) && number >= low && number <= high;
}

}  // namespace

std::string ParseCommandLine(int argc, const char* const* argv, CommandLine& line)
{
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        std::string value;
        bool hasValue = false;
        if (option.rfind("--", 0) != 0)
            return "unexpected argument '" + option + "'";
        option.erase(0, 2);
        if (const auto eq = option.find('='); eq != std::string::npos) {
            value = option.substr(eq + 1);
            option.erase(eq);
            hasValue = true;
        }
        if (option == "help" || option == "version" || option == "trace") {
            (option == "help" ? line.help : option == "version" ? line.version : line.trace) = true;
            continue;
        }
        if (!hasValue) {
            if (i + 1 >= argc)
                return "--" + option + " needs a value";
            value = argv[++i];
        }
        double number = 0;
        std::string error;
        if (option == "port") {
            if (!ParseWhole(value, 0, 65535, number))
                error = "--port expects 0 to 65535";
            line.options.port = static_cast<std::uint16_t>(number);
        } else if (option == "address") {
            line.options.address = value;
        } else if (option == "profile") {
            error = LoadProfile(line.options.personality, value);
        } else if (option == "fault") {
            FaultRule rule;
            error = ParseFaultRule(value, rule);
            line.options.faults.push_back(rule);
        } else if (option == "max-connections") {
            if (!ParseWhole(value, 1, 1024, number))
                error = "--max-connections expects 1 to 1024";
            line.options.maxConnections = static_cast<unsigned>(number);
        } else if (option == "auto-trigger") {
            if (!ParseWhole(value, 0, 3600000, number))
                error = "--auto-trigger expects milliseconds";
            line.autoTriggerMs = static_cast<std::uint32_t>(number);
        } else if (IsPersonalityKey(option)) {
            error = ApplyPersonalitySetting(line.options.personality, option, value);
        } else {
            error = "unknown option --" + option + " (see --help)";
        }
        if (!error.empty())
            return error;
    }
    return CheckPersonality(line.options.personality);
}

std::string UsageText()
{
    std::string text =
        "Usage: qx-sim [options]\n"
        "A simulated signal generator speaking the instrument packet protocol over TCP.\n"
#ifdef _WIN32
        "It prints the VISA resource name to use and serves until Ctrl-C or Ctrl-Break;\n"
        "triggers come from --auto-trigger (or a shell's :trigger on its own simulator).\n"
#else
        "It prints the VISA resource name to use and serves until SIGINT or SIGTERM;\n"
        "SIGUSR1 fires a trigger, SIGUSR2 toggles the RF button.\n"
#endif
        "\n"
        "Server:\n"
        "  --port N              TCP port; 0 picks a free one (default 5025)\n"
        "  --address A           IPv4 address to listen on (default 127.0.0.1)\n"
        "  --max-connections N   clients served at once (default 16)\n"
        "  --trace               print every request and answer, decoded\n"
        "  --auto-trigger MS     fire a trigger every MS milliseconds (default 0: off)\n"
        "  --profile FILE        apply a personality file: key = value lines, # comments\n"
        "  --fault SPEC          inject a fault (repeatable); SPEC is MATCH:KIND[:OPTION...]\n"
        "      MATCH   a packet type (QX_RUN), a parameter (P_FILE), TYPE/PARAMETER, or *\n"
        "      KIND    delay=MS | status=CODE | noanswer | badsig | truncate[=BYTES]\n"
        "              | drop | garbage[=BYTES]\n"
        "      OPTION  delay=MS (before acting), times=N (default: always), skip=N\n"
        "      e.g.    --fault P_MODE:status=QX_UNKNOWN_COMMAND  --fault QX_RUN:noanswer:times=1\n"
        "  --help                this text\n"
        "  --version             print the version\n"
        "\n"
        "Personality (also as profile keys; --key=value works too):\n";
    for (const PersonalityKey& key : PersonalityKeys()) {
        std::string left = std::string("  --") + key.key + " " + key.argument;
        left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
        text += left + key.help + "\n";
    }
    return text;
}

}  // namespace qxsim
