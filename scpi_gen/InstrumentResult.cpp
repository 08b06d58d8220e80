#include "scpi_gen/InstrumentResult.h"

#include <string>
#include <string_view>

#include "scpi_gen/Driver/StatusCodes.h"

namespace {

constexpr std::int32_t kDeviceSpecificError = -300;

}  // namespace

bool TranslateInstrumentResult(std::int32_t& code, CGenericDevice& device, ErrorInfo& record)
{
    const std::int32_t result = code;
    if (TranslateResult(code, device, record))
        return true;
    if (!IsFailedResult(result))
        return false;
    code = kDeviceSpecificError;
    record.code = code;
    record.text = ErrorMessage(code);
    const std::string_view name = StatusName(StatusWord(result));
    record.detail = name.empty() ? std::to_string(result) : std::string(name);
    return true;
}
