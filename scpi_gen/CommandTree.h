#pragma once
// The generator's SCPI command tree: six constant level tables, registered by every device.
#include "SCPI_core/CommandTree.h"

// Registers the generator's levels 0 to 5 with the engine. Idempotent.
void RegisterGeneratorCommandTree();

// The tables themselves, for tools that list the command set (completion, documentation).
CommandLevel GeneratorLevel(int index);
constexpr int kGeneratorLevelCount = 6;
