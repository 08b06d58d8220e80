#pragma once
// List uploads arrive in chunks: [leading values,] index of the first entry, entry count,
// entries. A chunk at index 0 starts a new list; later chunks continue it without gaps.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "sim/ParamExchange.h"
#include "sim/Personality.h"

namespace qxsim {

using FitEntry = double (*)(const SimPersonality&, double);

// Stores the chunk's entries, fitted, into list and answers them. Returns false (status
// QX_PARAMETER_INCORRECT, nothing stored) when the chunk is malformed or the list would exceed
// capacity.
bool StoreListChunk(const SimPersonality& personality, CParamExchange& exchange, std::size_t leading,
                    std::vector<double>& list, std::uint32_t capacity, FitEntry fit);

}  // namespace qxsim
