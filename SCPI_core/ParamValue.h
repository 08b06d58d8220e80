#pragma once
// One decoded parameter of a message unit, as a command handler receives it.
#include <cstddef>
#include <cstdint>
#include <string>

constexpr std::int32_t VAL_NUMBER = 2;  // value: the number, scaled by its unit's multiplier
constexpr std::int32_t VAL_CHOICE = 3;  // value: index of the keyword in the parameter's choice list
constexpr std::int32_t VAL_STRING = 6;  // text: the string without its surrounding quotes
constexpr std::int32_t VAL_BLOCK = 7;   // value: declared length; data/dataLength: the bytes present
constexpr std::int32_t VAL_SUFFIX = 8;  // value: the numeric suffix of a header mnemonic

struct ParamValue {
    std::int32_t kind = VAL_NUMBER;
    std::int32_t unitIndex = -1;  // index into the parameter's unit list, -1 when no unit was given
    std::int32_t unitKind = 0;    // that unit's UnitItem::kind; 0 when no unit was given
    double value = 0.0;
    std::string text;
    // Block data lies inside the unit's text and is valid only while the handler runs.
    // dataLength is the number of bytes actually present, never more than the declared length.
    const char* data = nullptr;
    std::size_t dataLength = 0;
};
