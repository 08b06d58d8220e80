#include "scpi_gen/Handlers/BooleanAnswer.h"

#include <cstring>

#include "SCPI_core/GenericDevice.h"

int WriteBoolean(CGenericDevice& device, bool on, KeywordCase instrumentCase)
{
    const char* text = nullptr;
    if (device.AnswersStandard())
        text = on ? "1" : "0";
    else if (instrumentCase == KeywordCase::kUpper)
        text = on ? "ON" : "OFF";
    else
        text = on ? "on" : "off";
    device.Write(text, std::strlen(text));
    return 0;
}
