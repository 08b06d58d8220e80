#include "bench/ListMessage.h"

#include <cstdio>

std::string ListFrequencyMessage(unsigned count, const std::string& tail)
{
    std::string message = "LIST:FREQ ";
    message.reserve(message.size() + count * 13 + tail.size() + 1);
    char value[32];
    for (unsigned i = 0; i < count; ++i) {
        std::snprintf(value, sizeof value, "%s%.6fGHZ", i == 0 ? "" : ",", 1.0 + i * 1e-4);
        message += value;
    }
    return message + tail + "\n";
}
