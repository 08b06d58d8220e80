#include "visa/format/FieldText.h"

#include <algorithm>
#include <cstring>

namespace {

FormatStatus PutText(IPrintSink& sink, std::string_view text)
{
    return text.empty() ? kFormatSuccess : sink.Put(text.data(), text.size());
}

}  // namespace

FormatStatus PutRepeated(IPrintSink& sink, char c, std::size_t count)
{
    char run[64];
    std::memset(run, c, sizeof run);
    while (count > 0) {
        const std::size_t piece = std::min(count, sizeof run);
        const FormatStatus status = sink.Put(run, piece);
        if (status != kFormatSuccess)
            return status;
        count -= piece;
    }
    return kFormatSuccess;
}

FormatStatus PutField(IPrintSink& sink, const FieldParts& parts, const FieldLayout& layout)
{
    const std::size_t length = (parts.sign != '\0' ? 1 : 0) + parts.prefix.size() + parts.zeros +
                               parts.digits.size() + parts.trailingZeros + parts.suffix.size();
    const std::size_t padding = layout.width > length ? layout.width - length : 0;
    const bool zeroFill = layout.zeroPad && parts.zeroFill && !layout.leftAlign;
    FormatStatus status = kFormatSuccess;
    if (!layout.leftAlign && !zeroFill)
        status = PutRepeated(sink, ' ', padding);
    if (status == kFormatSuccess && parts.sign != '\0')
        status = sink.Put(&parts.sign, 1);
    if (status == kFormatSuccess)
        status = PutText(sink, parts.prefix);
    if (status == kFormatSuccess)
        status = PutRepeated(sink, '0', parts.zeros + (zeroFill ? padding : 0));
    if (status == kFormatSuccess)
        status = PutText(sink, parts.digits);
    if (status == kFormatSuccess)
        status = PutRepeated(sink, '0', parts.trailingZeros);
    if (status == kFormatSuccess)
        status = PutText(sink, parts.suffix);
    if (status == kFormatSuccess && layout.leftAlign)
        status = PutRepeated(sink, ' ', padding);
    return status;
}
