#pragma once
// The scan side of formatted I/O: viScanf, viVScanf, viSScanf, viVSScanf and the read half of
// viQueryf read their input through this into the caller's variables.
#include <cstdarg>

#include "visa/format/FormatArguments.h"
#include "visa/format/ScanBuffer.h"

struct ScanOutcome {
    FormatStatus status = kFormatSuccess;
    int assigned = 0;  // conversions that stored something, as scanf counts them
};

// Reads input as format says into the variables the arguments point to, taking the arguments
// the format names and no others. White space in the format skips any white space of the input;
// other literal bytes must match. Where the input does not match, or its message has ended (the
// byte that carries END is consumed), the scan stops with kFormatSuccess: the rest of the format
// is ignored and its arguments are left alone. Input the scan leaves stays in the buffer for the
// next scan, apart from a rest of white space up to END (the response's terminator). Numbers
// are read in the C locale whatever the process's.
// The status is kFormatSuccess; the format's fault (nothing read then); kFormatBadBuffer for a
// null destination or '#' argument; kFormatInvalid for a negative room; kFormatIoError when a
// definite block broke off before its declared length; or the failure the buffer's puller
// reported (a time-out).
ScanOutcome FormatScan(CScanBuffer& input, const char* format, IFormatArguments& args);
ScanOutcome FormatScan(CScanBuffer& input, const char* format, va_list args);
ScanOutcome FormatScanf(CScanBuffer& input, const char* format, ...);
