#pragma once
// The keyword of a choice parameter as the engine hands it over: its index in the node's
// choices.
#include <cstdint>
#include <vector>

#include "SCPI_core/ParamValue.h"
#include "scpi_gen/Driver/SafeConvert.h"

constexpr std::int32_t kMissingParameter = -109;

// The index of the first parameter's keyword; -1 when there is none (the engine rejects a set
// form without its parameter before any handler runs, so this is only a guard).
inline std::int32_t ChoiceOf(const std::vector<ParamValue>& params)
{
    if (params.empty() || params.front().kind != VAL_CHOICE)
        return -1;
    return TruncateToInt<std::int32_t>(params.front().value);
}

// OFF|ON|0|1: ON (1) and "1" (3) switch on.
inline bool IsOn(std::int32_t choice)
{
    return choice == 1 || choice == 3;
}
