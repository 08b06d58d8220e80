#include "SCPI_core/TranslateResult.h"

namespace {

constexpr std::int32_t kUnknownParameter = -32766;    // QX_UNKNOWN_PARAMETER
constexpr std::int32_t kParameterIncorrect = -32765;  // QX_PARAMETER_INCORRECT: a value refused
constexpr std::int32_t kLinkCodeBase = 20480;         // link codes start just above this

std::int32_t MapToScpi(std::int32_t c)
{
    if ((c >= -999 && c <= -1) || (c >= 101 && c <= 999)) {
        return c;  // already an SCPI number
    }
    if (c == kUnknownParameter) {
        return -108;
    }
    if (c == kParameterIncorrect) {
        return -222;  // "Data out of range": the instrument took nothing of what was sent
    }
    if (c >= -32767 && c <= -1001) {
        return c + 33068;  // instrument faults: -32763 becomes 305
    }
    if (c >= 1 && c <= 99) {
        return c + 100;  // instrument events and warnings: 3 becomes 103
    }
    if (c > kLinkCodeBase) {
        return c - 20280;  // link codes: 20486 becomes 206
    }
    return -300;  // critical instrument error and everything else
}

}  // namespace

bool TranslateResult(std::int32_t& code, CGenericDevice& /*device*/, ErrorInfo& record)
{
    if (code == 0) {
        return false;
    }
    code = MapToScpi(code);
    const ErrorEntry* row = FindErrorEntry(code);
    if (row == nullptr) {
        return false;
    }
    record.code = code;
    record.text = row->message;
    return true;
}
