#pragma once
// Answers an enumerated query with a keyword of the handler's own node in the generator tree.
#include <cstdint>

#include "SCPI_core/CommandTree.h"

// Writes choice choiceIndex of the first parameter of the first node whose handler is handler
// (WriteChoice). Returns 0, or -310 when there is no such node or choice.
std::int32_t WriteNodeChoice(CGenericDevice& device, CommandHandler handler, std::int32_t choiceIndex);
