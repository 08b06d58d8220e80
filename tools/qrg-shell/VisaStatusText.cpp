#include "tools/qrg-shell/VisaStatusText.h"

#include <cstdio>

namespace {

struct StatusEntry {
    ViStatus status;
    const char* name;
    const char* text;
};

// Every status the library's header defines.
constexpr StatusEntry kStatuses[] = {
    {VI_SUCCESS, "VI_SUCCESS", "the operation completed"},
    {VI_SUCCESS_TERM_CHAR, "VI_SUCCESS_TERM_CHAR", "the read ended at the termination character"},
    {VI_SUCCESS_MAX_CNT, "VI_SUCCESS_MAX_CNT", "the read filled the buffer before the response ended"},
    {VI_ERROR_SYSTEM_ERROR, "VI_ERROR_SYSTEM_ERROR", "the library could not carry out the call"},
    {VI_ERROR_INV_OBJECT, "VI_ERROR_INV_OBJECT", "not a session or a resource name of this library"},
    {VI_ERROR_RSRC_NFOUND, "VI_ERROR_RSRC_NFOUND", "no instrument answered at that address"},
    {VI_ERROR_INV_RSRC_NAME, "VI_ERROR_INV_RSRC_NAME", "the resource name is not valid"},
    {VI_ERROR_TMO, "VI_ERROR_TMO", "the time limit passed before the operation completed"},
    {VI_ERROR_NSUP_ATTR, "VI_ERROR_NSUP_ATTR", "the attribute is not supported"},
    {VI_ERROR_NSUP_ATTR_STATE, "VI_ERROR_NSUP_ATTR_STATE", "the attribute cannot take that value"},
    {VI_ERROR_ABORT, "VI_ERROR_ABORT", "the operation was aborted"},
    {VI_ERROR_RAW_RD_PROT_VIOL, "VI_ERROR_RAW_RD_PROT_VIOL", "the read broke the transfer protocol"},
    {VI_ERROR_IO, "VI_ERROR_IO", "an input or output error"},
    {VI_ERROR_ALLOC, "VI_ERROR_ALLOC", "not enough memory"},
    {VI_ERROR_USER_BUF, "VI_ERROR_USER_BUF", "a buffer given to the library is not valid"},
    {VI_ERROR_NIMPL_OPER, "VI_ERROR_NIMPL_OPER", "the library does not implement this operation"},
    {VI_ERROR_CONN_LOST, "VI_ERROR_CONN_LOST", "the connection to the instrument was lost"},
};

}  // namespace

std::string VisaStatusText(ViStatus status)
{
    for (const StatusEntry& entry : kStatuses) {
        if (entry.status == status) {
            return std::string(entry.name) + ": " + entry.text;
        }
    }
    char number[64];
    std::snprintf(number, sizeof number, "VISA status 0x%08X (not one this library gives)", static_cast<unsigned>(status));
    return number;
}
