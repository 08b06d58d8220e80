#pragma once
// What the shell says about a power set without a unit while UNIT:POWer is W, in the
// instrument's own answer form: the number is taken in dBm there, UNIT:POWer changing only the
// answers, so POW 1e-9 meant as a nanowatt sets 1e-9 dBm, a million times more power.
#include <string>

#include "tools/qrg-shell/HeaderTable.h"

// Whether a line holds a unit that sets a power level (a command whose number may be given in
// watts) with a number without a unit. Headers are found as the instrument finds them: beside
// the previous unit's header first, from the root first when the header has a leading colon.
bool SetsPowerWithoutUnit(const std::string& line, const HeaderTable& headers);

// The note, for a line that SetsPowerWithoutUnit while UNIT:POW? answers W.
extern const char* const kPowerUnitNote;
