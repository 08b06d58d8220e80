#pragma once
// Whether the instrument takes the ten-value (two-channel) forms of its trigger parameters
// P_SYNC_IN and P_SYNC_OUT, found by writing channel 0 of the trigger output in that form.
#include "scpi_gen/Driver/InstrumentLink.h"

// False when the instrument ignores or refuses the ten-value form; true otherwise (also when the
// exchange itself failed: nothing then says the instrument lacks the form).
bool ProbeTwoChannelTrigger(CInstrumentLink& link);
