#pragma once
// Folds the result of an instrument operation (instrument status, link code or SCPI number)
// into one SCPI error number.
#include <cstdint>

#include "SCPI_core/ErrorTable.h"

class CGenericDevice;

// code is rewritten to the mapped SCPI number whenever it is not 0: SCPI numbers stay, an
// unknown parameter (-32766) becomes -108, a refused value (-32765) -222, other instrument faults
// 33068 more, instrument warnings 100 more, link codes 20280 less. Returns true when that
// number has a row in the error table: it is then an error to report, and record holds the
// number and its message. Returns false when the result counts as success (0, or a mapped
// number without a row, such as a corrected-parameter warning). device is not consulted; it
// is part of the call so that every handler translates results the same way.
bool TranslateResult(std::int32_t& code, CGenericDevice& device, ErrorInfo& record);
