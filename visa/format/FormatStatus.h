#pragma once
// The completion and error codes of formatted I/O, with the values the VISA standard gives
// them, so that the formatted operations can hand them on unchanged.
#include <cstdint>

using FormatStatus = std::int32_t;

// VI_SUCCESS.
constexpr FormatStatus kFormatSuccess = 0;
// VI_ERROR_INV_FMT: the format is not one the standard defines, or a count it names is not valid.
constexpr FormatStatus kFormatInvalid = static_cast<FormatStatus>(0xBFFF003Fu);
// VI_ERROR_NSUP_FMT: a C conversion or size the standard leaves out (%p, %a, wide characters).
constexpr FormatStatus kFormatUnsupported = static_cast<FormatStatus>(0xBFFF0041u);
// VI_ERROR_USER_BUF: an argument that should point to data or to room is null.
constexpr FormatStatus kFormatBadBuffer = static_cast<FormatStatus>(0xBFFF0071u);
// VI_ERROR_IO: the input broke off inside a block that declared more data.
constexpr FormatStatus kFormatIoError = static_cast<FormatStatus>(0xBFFF003Eu);
