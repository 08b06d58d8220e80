#pragma once
// How the result of an instrument operation (0, an instrument status, a link code or an SCPI
// number) becomes an error to report, for every exchange: command handlers and failed rounds.
#include <cstdint>

#include "SCPI_core/TranslateResult.h"

// TranslateResult, and besides: a failure (low 16 bits, read unsigned, above 0x4FFF) whose number
// has no row in the error table is an error too, -300 "Device-specific error" with the status
// named in the record's detail (QX_UNKNOWN_COMMAND, SE_CANT_EXTRACT_MEMORY), or its number when
// it has no name (-999). Warnings and corrections without a row still count as success.
bool TranslateInstrumentResult(std::int32_t& code, CGenericDevice& device, ErrorInfo& record);
