#pragma once
// The SCPI executor: runs one complete program message unit by unit.
#include <cstddef>

class IResponseStream;
class CGenericDevice;

// Responses and errors go through stream; device is handed on to the command handlers.
void ExecuteMessage(const char* message, std::size_t length, IResponseStream& stream, CGenericDevice& device);
