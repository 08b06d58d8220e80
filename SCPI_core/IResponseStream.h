#pragma once
// The three operations through which the SCPI engine and the command handlers answer.
#include <cstddef>
#include <cstdint>

class IResponseStream {
public:
    // Appends response text; returns the number of bytes accepted.
    virtual std::size_t Write(const char* text, std::size_t length) = 0;
    // Queues an SCPI error (code and message) for SYSTem:ERRor?; returns 0.
    virtual int ReportError(std::int32_t code, const char* message) = 0;
    // Ends the response message with the termination character; returns 0.
    virtual int EndResponse() = 0;

protected:
    ~IResponseStream() = default;
};
