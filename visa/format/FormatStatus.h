#pragma once
// The completion and error codes of formatted I/O: the VISA status values themselves, so that the
// formatted operations hand them on unchanged.
#include "include/visa.h"

using FormatStatus = ViStatus;

constexpr FormatStatus kFormatSuccess = VI_SUCCESS;
// The format is not one the standard defines, or a count it names is not valid.
constexpr FormatStatus kFormatInvalid = VI_ERROR_INV_FMT;
// A C conversion or size the standard leaves out (%p, %a, wide characters).
constexpr FormatStatus kFormatUnsupported = VI_ERROR_NSUP_FMT;
// An argument that should point to data or to room is null.
constexpr FormatStatus kFormatBadBuffer = VI_ERROR_USER_BUF;
// The input broke off inside a block that declared more data.
constexpr FormatStatus kFormatIoError = VI_ERROR_IO;
