#pragma once
// What a handler returns for the result of a device operation (0, an instrument status, a link
// code or an SCPI number): the translated SCPI error when the result is one, else 0.
#include <cstdint>

#include "scpi_gen/Device.h"
#include "scpi_gen/InstrumentResult.h"
#include "scpi_gen/Model/SettingsChange.h"

inline int ReportResult(std::int32_t result, CGenericDevice& device, ErrorInfo& info)
{
    return TranslateInstrumentResult(result, device, info) ? result : 0;
}

// Runs set, which stores settings in the model and sends them, as one change of the model
// (CSettingsChange: after a failure it reads as before), and reports the set's result.
template <class Set>
int ReportChange(CGenericDevice& device, ErrorInfo& info, Set&& set)
{
    CSettingsChange change(AsDevice(device).Generator());
    return ReportResult(change.Finish(set()), device, info);
}
