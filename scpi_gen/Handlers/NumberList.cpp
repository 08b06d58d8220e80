#include "scpi_gen/Handlers/NumberList.h"

#include <string>

#include "SCPI_core/IResponseStream.h"
#include "SCPI_core/NumberText.h"

std::vector<double> NumbersOf(const std::vector<ParamValue>& params)
{
    std::vector<double> values;
    values.reserve(params.size());
    for (const ParamValue& p : params)
        values.push_back(p.value);
    return values;
}

void WriteNumberList(IResponseStream& stream, const std::vector<double>& values, NumberKey key)
{
    std::string text;
    text.reserve(values.size() * 8);
    char number[kNumberTextSize];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0)
            text += ',';
        text.append(number, FormatNumber(values[i], number, key));
    }
    stream.Write(text.data(), text.size());
}
