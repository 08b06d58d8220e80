#pragma once
// The program message of the list figures.
#include <string>

// "LIST:FREQ" with count distinct frequencies between 1 and 2 GHz (12 characters each), then
// tail (for example ";SYST:ERR?") and an LF.
std::string ListFrequencyMessage(unsigned count, const std::string& tail = "");
