#pragma once
// VISA statuses by name and with a sentence saying what they mean: the text qrg-shell shows and
// libqrgvisa's viStatusDesc answers. The table holds every status the product libraries give.
#include <string>

#include "include/visatype.h"

// "VI_ERROR_TMO: the time limit passed before the operation completed"; a status the libraries
// never give is shown with its number and says so.
std::string VisaStatusText(ViStatus status);
bool IsKnownVisaStatus(ViStatus status);
