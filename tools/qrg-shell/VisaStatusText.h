#pragma once
// VISA statuses as the shell shows them: by name and with a sentence saying what they mean.
// The library does not offer viStatusDesc, so the texts are the shell's own.
#include <string>

#include "qrgvisa.h"

// "VI_ERROR_TMO: the time limit passed before the operation completed"; a status the library
// never gives is shown with its number and says so.
std::string VisaStatusText(ViStatus status);
