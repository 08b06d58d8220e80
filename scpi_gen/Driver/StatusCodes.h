#pragma once
// Instrument status codes: the status field of a reply, a 16-bit word read as a signed number.
// The same list holds the link codes (SE_) that the transport writes into a packet when an
// exchange fails. Families: 0..24 success and warnings; 20486..20506 link codes; 0x8000..0x8024
// instrument faults; 0x8100..0x8110 file and service faults (QXAPI_); 0x8111..0x8125 control
// faults (QX_CTRL_) and QX_KTB_USER_CHANGES.
#include <cstdint>
#include <string_view>

#include "scpi_gen/Driver/CodeTable.h"

#define QRG_STATUS_CODES(NAME, VALUE)     \
    VALUE(QX_NO_ERROR, 0)                 \
    NAME(QX_PARAMETER_CORRECTED)          \
    NAME(QX_PARAMETER_IGNORED)            \
    NAME(QX_TIMEOUT)                      \
    NAME(QX_ETHERNET)                     \
    NAME(QX_FINISH)                       \
    NAME(QX_UNLEVEL)                      \
    NAME(QX_BREAK_FLOW)                   \
    NAME(QX_RF_OVERLOAD)                  \
    NAME(QX_ADC_OVERLOAD)                 \
    NAME(QX_IF_OVERLOAD)                  \
    NAME(QX_IF1_OVERLOAD)                 \
    NAME(QX_IF2_OVERLOAD)                 \
    NAME(QX_IF3_OVERLOAD)                 \
    NAME(QX_IF4_OVERLOAD)                 \
    NAME(QX_IF5_OVERLOAD)                 \
    NAME(QXAPI_XML_EMPTY_VALUE)           \
    NAME(QX_UNREACH_POWER)                \
    NAME(QX_BREAK_FLOW_LOGICAL)           \
    NAME(QX_NOT_CORRECT_MEASUREMENT)      \
    NAME(QX_NOT_ENOUGH_RESOLUTION)        \
    NAME(QX_NOT_FINISH)                   \
    NAME(QX_EXTREF_NO_PLL_WARNING)        \
    NAME(QX_EXTREF_NO_POWER_WARNING)      \
    NAME(QX_NO_SIGNAL_WARNING)            \
    VALUE(SE_READ_TIMEOUT, 20486)         \
    NAME(SE_WRITE_TIMEOUT)                \
    VALUE(SE_CANT_EXTRACT_MEMORY, 20491)  \
    VALUE(SE_UNKNOWN_ERROR, 20503)        \
    VALUE(SE_OPERATION_CANCELED, 20505)   \
    NAME(SE_CONNECTION_LOST)              \
    VALUE(QX_CRITICAL_ERROR, -32768)      \
    NAME(QX_UNKNOWN_COMMAND)              \
    NAME(QX_UNKNOWN_PARAMETER)            \
    NAME(QX_PARAMETER_INCORRECT)          \
    NAME(QX_NO_PARAMETERS)                \
    NAME(QX_SMALL_SIZE)                   \
    NAME(QX_PLD_ERROR)                    \
    NAME(QX_LO1_NO_PLL)                   \
    NAME(QX_LO2_NO_PLL)                   \
    NAME(QX_LO3_NO_PLL)                   \
    NAME(QX_SYNC_TIMEOUT)                 \
    NAME(QX_SYNTH_TIMEOUT)                \
    NAME(QX_ADC_ERROR)                    \
    NAME(QX_SIZE_ERROR)                   \
    NAME(QX_SIGNATURE_ERROR)              \
    NAME(QX_EPROM_ERROR)                  \
    NAME(QX_EPROM_MISMATCH)               \
    NAME(QX_CALIBR_T2_ERROR)              \
    NAME(QX_CALIBR_T2_SIZE_ERROR)         \
    NAME(QX_LVDS_TIMEOUT)                 \
    NAME(QX_LVDS_DEVICE_ERROR)            \
    NAME(QX_LVDS_REGISTER_ERROR)          \
    NAME(QX_ASYNC_TIMEOUT)                \
    NAME(QX_LOCAL_CONTROL)                \
    NAME(QX_FILE_FORMAT_ERROR)            \
    NAME(QX_LVDS_DOUBLE_READ)             \
    NAME(QX_ERROR_SYNT_MODE)              \
    NAME(QX_SATA_ERROR)                   \
    NAME(QX_EXTREF_NO_PLL)                \
    NAME(QX_SYNTH_NO_PLL)                 \
    NAME(QX_LO4_NO_PLL)                   \
    NAME(QX_LO5_NO_PLL)                   \
    NAME(QX_EXTREF_NO_PLL_MEASURE)        \
    NAME(QX_EXTREF_NO_POWER)              \
    NAME(QX_EXTREF_NO_POWER_MEASURE)      \
    NAME(QX_REF_GEN_FAULT)                \
    NAME(QX_CALIBRATION_POWER_ERROR)      \
    VALUE(QXAPI_REQUEST_FAIL, -32512)     \
    NAME(QXAPI_FILE_SYSTEM_ERROR)         \
    NAME(QXAPI_PATH_NOTFOUND)             \
    NAME(QXAPI_FILE_NOTFOUND)             \
    NAME(QXAPI_READ_ERROR)                \
    NAME(QXAPI_WRITE_ERROR)               \
    NAME(QXAPI_ACCESS_DENIED)             \
    NAME(QXAPI_CRC_ERROR)                 \
    NAME(QXAPI_ILLEGAL_BOOTFILE)          \
    NAME(QXAPI_NOT_ENOUGH_SPACE)          \
    NAME(QXAPI_NOT_ENOUGH_FILESIZE)       \
    NAME(QXAPI_FTP_TIMEOUT)               \
    NAME(QXAPI_XML_NODE_NOTFOUND)         \
    NAME(QXAPI_ERROR2)                    \
    NAME(QXAPI_ERROR3)                    \
    NAME(QXAPI_ERROR4)                    \
    NAME(QXAPI_ERROR5)                    \
    NAME(QX_CTRL_NOT_ENOUGH_MEMORY)       \
    NAME(QX_CTRL_WRONG_CALC_DATA)         \
    NAME(QX_CTRL_RESET_LOAD_DEVICE)       \
    NAME(QX_CTRL_WRONG_FREQ_DIVIDER)      \
    NAME(QX_CTRL_REQUEST_TIMEOUT)         \
    NAME(QX_CTRL_TIME_NOT_OUT)            \
    NAME(QX_CTRL_WRONG_FREQ)              \
    NAME(QX_CTRL_WRONG_SOURCE_DATA)       \
    NAME(QX_CTRL_CLASS_USING_ERROR)       \
    NAME(QX_CTRL_WRONG_STAGE)             \
    NAME(QX_CTRL_WRONG_ARGUMENT)          \
    NAME(QX_CTRL_ERROR2)                  \
    NAME(QX_CTRL_ERROR3)                  \
    NAME(QX_CTRL_ERROR4)                  \
    NAME(QX_CTRL_ERROR5)                  \
    NAME(QX_CTRL_ERROR6)                  \
    NAME(QX_CTRL_ERROR7)                  \
    NAME(QX_CTRL_ERROR8)                  \
    NAME(QX_CTRL_ERROR9)                  \
    NAME(QX_CTRL_ERROR10)                 \
    NAME(QX_KTB_USER_CHANGES)

enum QxStatus : std::int16_t { QRG_STATUS_CODES(QRG_CODE_ENUM_NAME, QRG_CODE_ENUM_VALUE) };

// The status word as it travels in the header, and back.
constexpr std::uint16_t StatusWord(std::int32_t status) { return static_cast<std::uint16_t>(status); }
constexpr std::int16_t SignedStatus(std::uint16_t word)
{
    return static_cast<std::int16_t>(word >= 0x8000u ? static_cast<std::int32_t>(word) - 0x10000
                                                     : static_cast<std::int32_t>(word));
}

// A reply's (effective) status is an instrument error when, read as signed, it is negative or
// above 20480; 0 to 20480 is success, with a warning when not 0.
constexpr std::int32_t kLastSuccessStatus = 20480;
constexpr bool IsErrorStatus(std::uint16_t word)
{
    const std::int32_t status = SignedStatus(word);
    return status < 0 || status > kLastSuccessStatus;
}

// A device operation's result has failed when its low 16 bits, read unsigned, exceed 0x4FFF
// (every instrument fault and every link code).
constexpr bool IsFailedResult(std::int32_t result)
{
    return (static_cast<std::uint32_t>(result) & 0xFFFFu) > 0x4FFFu;
}

const CodeTable& StatusCodes();
// "QX_LO1_NO_PLL" for 0x8007; empty for a word without a name.
std::string_view StatusName(std::uint16_t word);
