#pragma once
// Where the writer puts the bytes of a print.
#include <cstddef>

#include "visa/format/FormatStatus.h"

class IPrintSink {
public:
    virtual FormatStatus Put(const char* bytes, std::size_t count) = 0;
    // The format has just put a line feed of its own: the message ends there and goes with END.
    virtual FormatStatus EndMessage() = 0;

protected:
    ~IPrintSink() = default;
};
