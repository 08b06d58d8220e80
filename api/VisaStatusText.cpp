#include "api/VisaStatusText.h"

#include <cstdio>

#include "include/visa.h"

namespace {

struct StatusEntry {
    ViStatus status;
    const char* name;
    const char* text;
};

#define QRG_STATUS(name, text) {name, #name, text}

// Every status libqrgscpi or libqrgvisa gives.
constexpr StatusEntry kStatuses[] = {
    QRG_STATUS(VI_SUCCESS, "the operation completed"),
    QRG_STATUS(VI_SUCCESS_EVENT_EN, "the event was already enabled for that mechanism"),
    QRG_STATUS(VI_SUCCESS_EVENT_DIS, "the event was already disabled for that mechanism"),
    QRG_STATUS(VI_SUCCESS_QUEUE_EMPTY, "there was no event in the queue"),
    QRG_STATUS(VI_SUCCESS_TERM_CHAR, "the read ended at the termination character"),
    QRG_STATUS(VI_SUCCESS_MAX_CNT, "the read filled the buffer before the response ended"),
    QRG_STATUS(VI_SUCCESS_QUEUE_NEMPTY, "the event was taken and more are queued"),
    QRG_STATUS(VI_SUCCESS_NESTED_SHARED, "the shared lock was granted again, nested in the one held"),
    QRG_STATUS(VI_SUCCESS_NESTED_EXCLUSIVE, "the exclusive lock was granted again, nested in the one held"),
    QRG_STATUS(VI_WARN_QUEUE_OVERFLOW, "events were lost because the event queue was full"),
    QRG_STATUS(VI_WARN_NULL_OBJECT, "the handle was VI_NULL: there was nothing to close"),
    QRG_STATUS(VI_WARN_UNKNOWN_STATUS, "the status has no description"),
    QRG_STATUS(VI_WARN_NSUP_BUF, "the session has no such buffer: only the formatted buffers were set"),
    QRG_STATUS(VI_ERROR_SYSTEM_ERROR, "the library could not carry out the call"),
    QRG_STATUS(VI_ERROR_INV_OBJECT, "not a session or other object of this library, or a resource name it does not serve"),
    QRG_STATUS(VI_ERROR_RSRC_LOCKED, "another session holds a lock on the resource"),
    QRG_STATUS(VI_ERROR_INV_EXPR, "the search expression is not valid"),
    QRG_STATUS(VI_ERROR_RSRC_NFOUND, "the resource was not found: nothing answered at that address, or no name matched"),
    QRG_STATUS(VI_ERROR_INV_RSRC_NAME, "the resource name is not valid"),
    QRG_STATUS(VI_ERROR_INV_ACC_MODE, "the access mode is not valid"),
    QRG_STATUS(VI_ERROR_TMO, "the time limit passed before the operation completed"),
    QRG_STATUS(VI_ERROR_NSUP_ATTR, "the attribute is not supported"),
    QRG_STATUS(VI_ERROR_NSUP_ATTR_STATE, "the attribute cannot take that value"),
    QRG_STATUS(VI_ERROR_ATTR_READONLY, "the attribute can be read but not set"),
    QRG_STATUS(VI_ERROR_INV_LOCK_TYPE, "the lock type is not valid"),
    QRG_STATUS(VI_ERROR_INV_ACCESS_KEY, "the access key does not open the lock held"),
    QRG_STATUS(VI_ERROR_INV_EVENT, "the event type is not valid for this session"),
    QRG_STATUS(VI_ERROR_INV_MECH, "the event mechanism is not valid"),
    QRG_STATUS(VI_ERROR_HNDLR_NINSTALLED, "no handler is installed for the event"),
    QRG_STATUS(VI_ERROR_INV_HNDLR_REF, "the handler is not one installed for the event"),
    QRG_STATUS(VI_ERROR_INV_CONTEXT, "not an event context of this session"),
    QRG_STATUS(VI_ERROR_NENABLED, "the session is not enabled for the event"),
    QRG_STATUS(VI_ERROR_ABORT, "the operation was aborted"),
    QRG_STATUS(VI_ERROR_RAW_RD_PROT_VIOL, "the read broke the transfer protocol"),
    QRG_STATUS(VI_ERROR_ALLOC, "not enough memory"),
    QRG_STATUS(VI_ERROR_INV_MASK, "the buffer mask is not valid"),
    QRG_STATUS(VI_ERROR_IO, "an input or output error"),
    QRG_STATUS(VI_ERROR_INV_FMT, "the format is not valid"),
    QRG_STATUS(VI_ERROR_NSUP_FMT, "the format is not supported"),
    QRG_STATUS(VI_ERROR_NSUP_OPER, "a socket resource cannot do this operation"),
    QRG_STATUS(VI_ERROR_USER_BUF, "a buffer given to the library is not valid"),
    QRG_STATUS(VI_ERROR_INV_PROT, "the protocol is not valid"),
    QRG_STATUS(VI_ERROR_INV_SIZE, "the buffer size is not valid"),
    QRG_STATUS(VI_ERROR_NIMPL_OPER, "the library does not implement this operation"),
    QRG_STATUS(VI_ERROR_SESN_NLOCKED, "the session holds no lock on the resource"),
    QRG_STATUS(VI_ERROR_CONN_LOST, "the connection to the instrument was lost"),
};

#undef QRG_STATUS

const StatusEntry* Find(ViStatus status)
{
    for (const StatusEntry& entry : kStatuses) {
        if (entry.status == status) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::string VisaStatusText(ViStatus status)
{
    if (const StatusEntry* entry = Find(status)) {
        return std::string(entry->name) + ": " + entry->text;
    }
    char number[64];
    std::snprintf(number, sizeof number, "VISA status 0x%08X (not one this library gives)", static_cast<unsigned>(status));
    return number;
}

bool IsKnownVisaStatus(ViStatus status) { return Find(status) != nullptr; }
