/*
 * Checks a chunk's index and entry count against the values present, the capacity and the stored
 * length, then fits each entry, answers it and appends it.
 */
#include "sim/ListChunk.h"

#include "scpi_gen/Driver/StatusCodes.h"

namespace qxsim {

bool StoreListChunk(const SimPersonality& personality, CParamExchange& exchange, std::size_t leading,
                    std::vector<double>& list, std::uint32_t capacity, FitEntry fit)
{
    const std::size_t n = exchange.Count();
    if (n < leading + 2) {
        exchange.SetStatus(QX_PARAMETER_INCORRECT);
        return false;
    }
    const double index = exchange.Get(leading);
    const double count = exchange.Get(leading + 1);
    // All checks come before the clear, so a rejected chunk leaves the stored list unchanged. With
    // 10 entries stored, a 5-entry chunk must come at index 10 (or 0), and at index 10 it needs a
    // capacity of at least 15.
    const bool fits = count == static_cast<double>(n - leading - 2) && index + count <= capacity &&
                      (index == 0 || index == static_cast<double>(list.size()));
    if (!fits) {
        exchange.SetStatus(QX_PARAMETER_INCORRECT);
        return false;
    }
    if (index == 0)
        list.clear();
    for (std::size_t i = leading + 2; i < n; ++i) {
        exchange.Set(i, fit(personality, exchange.Get(i)));
        list.push_back(exchange.Answered(i));
    }
    return true;
}

}  // namespace qxsim
