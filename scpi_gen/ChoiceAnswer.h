#pragma once
// Enumerated query answers in the words of the command's own node, so that an answer always
// reads like the keyword the command accepts.
#include <cstdint>

#include "SCPI_core/CommandTree.h"

class IResponseStream;

// Writes choice index of the parameter of the generator node that handler serves (the first
// such node with a parameter). -310 without writing when there is none or index names no choice.
std::int32_t WriteOwnChoice(IResponseStream& stream, CommandHandler handler, std::int32_t index);
