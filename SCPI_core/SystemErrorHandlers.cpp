#include "SCPI_core/SystemErrorHandlers.h"

#include <charconv>
#include <string>
#include <string_view>

#include "SCPI_core/ErrorQueue.h"
#include "SCPI_core/GenericDevice.h"
#include "SCPI_core/ResponseFormat.h"

namespace {

constexpr int kUndefinedHeader = -113;
constexpr int kSystemError = -310;  // a device without an error queue cannot answer

}  // namespace

int HandleSystemErrorNext(std::vector<ParamValue>& /*params*/, bool isQuery, CGenericDevice& device,
                          ErrorInfo& /*info*/)
{
    if (!isQuery) {
        return kUndefinedHeader;
    }
    ErrorQueue* queue = device.GetErrorQueue();
    if (queue == nullptr) {
        return kSystemError;
    }
    ErrorQueue::Entry entry;
    if (!queue->Pop(entry)) {
        static constexpr char kEmpty[] = "+0,\"No error\"";
        device.Write(kEmpty, sizeof(kEmpty) - 1);
        return 0;
    }
    char code[16];
    const std::to_chars_result end = std::to_chars(code, code + sizeof(code), entry.code);
    // The text the error was reported with, which may carry what the instrument said after the
    // table's message; the table's message for an error reported without one.
    const std::string_view message = entry.text.empty() ? std::string_view(ErrorMessage(entry.code)) : entry.text;
    std::string response;
    response.reserve(static_cast<std::size_t>(end.ptr - code) + message.size() + 3);
    response.append(code, end.ptr).append(",\"").append(message).append("\"");
    device.Write(response.data(), response.size());
    return 0;
}

int HandleSystemErrorAll(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo& info)
{
    if (!isQuery) {
        return kUndefinedHeader;
    }
    const ErrorQueue* queue = device.GetErrorQueue();
    if (queue == nullptr) {
        return kSystemError;
    }
    // Each entry is answered by SYSTem:ERRor? itself, so that the two always agree; an empty
    // queue answers as SYSTem:ERRor? does.
    for (bool first = true; first || queue->Count() > 0; first = false) {
        if (!first) {
            device.Write(",", 1);
        }
        if (const int result = HandleSystemErrorNext(params, isQuery, device, info); result != 0) {
            return result;
        }
    }
    return 0;
}

int HandleSystemErrorCount(std::vector<ParamValue>& /*params*/, bool isQuery, CGenericDevice& device,
                           ErrorInfo& /*info*/)
{
    if (!isQuery) {
        return kUndefinedHeader;
    }
    const ErrorQueue* queue = device.GetErrorQueue();
    if (queue == nullptr) {
        return kSystemError;
    }
    WriteNumber(device, static_cast<double>(queue->Count()));
    return 0;
}
