#pragma once
// The print side of formatted I/O: viPrintf, viVPrintf, viSPrintf, viVSPrintf and the write half
// of viQueryf format their arguments through this into a sink.
#include <cstdarg>

#include "visa/format/FormatArguments.h"
#include "visa/format/PrintSink.h"

// Puts format's text and conversions into sink, taking the arguments the format names and no
// others; a line feed of the format's own text ends the message (sink.EndMessage()), as the
// indefinite block of %B does. Numbers are written in the C locale whatever the process's.
// Returns kFormatSuccess; the format's fault (kFormatInvalid, kFormatUnsupported; nothing is put
// then); kFormatBadBuffer for a null string, array or %n argument; kFormatInvalid for a negative
// count or a block longer than a definite block can declare (999,999,999 bytes); or the
// sink's status. What was put before a failure stays put.
FormatStatus FormatPrint(IPrintSink& sink, const char* format, IFormatArguments& args);
FormatStatus FormatPrint(IPrintSink& sink, const char* format, va_list args);
FormatStatus FormatPrintf(IPrintSink& sink, const char* format, ...);
