#include "tools/qrg-shell/ShellCommands.h"

#include <string>

const std::vector<ShellCommandInfo>& ShellCommandList()
{
    static const std::vector<ShellCommandInfo> kCommands = {
        {":status", ShellCommand::Status, "show the generator's state as a table"},
        {":reopen", ShellCommand::Reopen, "close the session and open it again (start-up settings)"},
        {":trigger", ShellCommand::Trigger, "fire a trigger (the simulated generator only)"},
        {":rf", ShellCommand::Rf, "toggle the front-panel RF button (the simulated generator only)"},
        {":help", ShellCommand::Help, "show this help"},
        {":quit", ShellCommand::Quit, "leave the shell (or Ctrl-D)"},
    };
    return kCommands;
}

ShellCommand FindShellCommand(const char* line)
{
    std::string text(line);
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return ShellCommand::None;
    }
    text = text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
    for (const ShellCommandInfo& info : ShellCommandList()) {
        if (text == info.name) {
            return info.command;
        }
    }
    return ShellCommand::None;
}
