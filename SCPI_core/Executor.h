#pragma once
// The SCPI executor: runs one complete program message unit by unit.
#include <cstddef>

class IResponseStream;
class CGenericDevice;

// Cuts the message (normally ending in LF; never read beyond length) into units at the
// semicolons outside quotes and blocks, matches each unit against the registered command
// tree and calls its handler with device. A unit is first looked for beside the previous
// unit's header, then from the root; a unit with a leading colon from the root first, then
// beside the previous header. A handler that ran is never run again for the unit.
//
// Responses: the answers of the message's query units are joined by ';' and followed by one
// EndResponse, so a message gives at most one response message. A message without query
// units writes nothing. The first error is reported through stream.ReportError and ends the
// message; a failed query unit still counts as an (empty) answer, so a message that reaches
// a query always ends its response.
void ExecuteMessage(const char* message, std::size_t length, IResponseStream& stream, CGenericDevice& device);
