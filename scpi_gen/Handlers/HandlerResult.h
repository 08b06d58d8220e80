#pragma once
// What a handler returns for the result of a device operation (0, an instrument status, a link
// code or an SCPI number): the translated SCPI error when the result is one, else 0.
#include <cstdint>

#include "SCPI_core/TranslateResult.h"

inline int ReportResult(std::int32_t result, CGenericDevice& device, ErrorInfo& info)
{
    return TranslateResult(result, device, info) ? result : 0;
}
