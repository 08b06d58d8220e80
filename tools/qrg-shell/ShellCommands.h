#pragma once
// The shell's own commands. They start with ':' and are written in lower case, which keeps
// them apart from SCPI headers (the shell matches them exactly; ":STATUS" goes to the
// instrument).
#include <vector>

enum class ShellCommand { None, Status, Reopen, Trigger, Rf, Help, Quit };

struct ShellCommandInfo {
    const char* name;  // with the leading ':'
    ShellCommand command;
    const char* help;
};

const std::vector<ShellCommandInfo>& ShellCommandList();

// The shell command a line asks for (surrounding blanks ignored), or ShellCommand::None.
ShellCommand FindShellCommand(const char* line);
