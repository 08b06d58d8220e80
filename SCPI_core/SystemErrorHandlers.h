#pragma once
// The handlers of SYSTem:ERRor[:NEXT]?, SYSTem:ERRor:ALL? and SYSTem:ERRor:COUNt?, for the
// command tables.
#include <vector>

#include "SCPI_core/ErrorTable.h"
#include "SCPI_core/ParamValue.h"

class CGenericDevice;

// Answers the oldest queued error as <code>,"<message>" and removes it; +0,"No error" when
// the queue is empty. The message is the text the error was queued with (the table's message,
// perhaps with device-dependent information after a ';'), or the table's message when it was
// queued without one.
int HandleSystemErrorNext(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info);

// Answers every queued error, oldest first, each as HandleSystemErrorNext answers it, joined by
// ','; the queue is then empty. +0,"No error" when it was empty.
int HandleSystemErrorAll(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info);

// Answers the number of queued errors ("%g"); the queue is not changed.
int HandleSystemErrorCount(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info);
