// Formatted I/O of the flavour: viPrintf, viScanf and viQueryf over the session's formatted
// buffers, and the S forms over the caller's string, all with the format engine of format/. The
// variadic functions use the C calling convention, as the standard declares them.
#include <cstring>

#include "visa/VisaSession.h"
#include "visa/WithObject.h"
#include "visa/format/FormatReader.h"
#include "visa/format/FormatWriter.h"

// The body of a variadic function: the arguments after `last` as the va_list `params` of `call`.
#define QRG_VARIADIC(last, call)  \
    va_list params;               \
    va_start(params, last);       \
    const ViStatus status = call; \
    va_end(params);               \
    return status

namespace {

template <typename Fn>
ViStatus WithFormat(ViSession vi, const char* format, va_list params, Fn&& fn)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        if (format == nullptr) {
            return VI_ERROR_USER_BUF;
        }
        CVaListArguments args(params);
        return fn(session, args);
    });
}

// The S forms: the caller's string must be there.
template <typename Text, typename Fn>
ViStatus WithString(ViSession vi, Text text, const char* format, va_list params, Fn&& fn)
{
    return WithFormat(vi, format, params, [&](CVisaSession&, IFormatArguments& args) {
        return text == nullptr ? VI_ERROR_USER_BUF : fn(args);
    });
}

// The work of each pair of functions. The exported functions call these, never each other, so
// that a program's own function of the same name cannot stand in for one of the library's.
ViStatus Print(ViSession vi, ViConstString writeFmt, ViVAList params)
{
    return WithFormat(vi, writeFmt, params, [&](CVisaSession& session, IFormatArguments& args) {
        return session.Formatted().Print(writeFmt, args);
    });
}

ViStatus Scan(ViSession vi, ViConstString readFmt, ViVAList params)
{
    return WithFormat(vi, readFmt, params, [&](CVisaSession& session, IFormatArguments& args) {
        return session.Formatted().Scan(readFmt, args);
    });
}

ViStatus Query(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ViVAList params)
{
    return WithFormat(vi, writeFmt, params, [&](CVisaSession& session, IFormatArguments& args) {
        return readFmt == nullptr ? VI_ERROR_USER_BUF : session.Formatted().Query(writeFmt, readFmt, args);
    });
}

// The string gets what the print put, with a terminating NUL, even when the print failed part way.
ViStatus PrintInto(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList parms)
{
    return WithString(vi, buf, writeFmt, parms, [&](IFormatArguments& args) {
        CPrintBuffer text;
        const ViStatus status = FormatPrint(text, writeFmt, args);
        std::memcpy(buf, text.Held().c_str(), text.Held().size() + 1);
        return status;
    });
}

// The string is the whole input, up to its NUL.
ViStatus ScanFrom(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList parms)
{
    return WithString(vi, buf, readFmt, parms, [&](IFormatArguments& args) {
        const char* const text = reinterpret_cast<const char*>(buf);
        CScanBuffer input(text, std::strlen(text));
        return FormatScan(input, readFmt, args).status;
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viVPrintf(ViSession vi, ViConstString writeFmt, ViVAList params)
{
    return Print(vi, writeFmt, params);
}

ViStatus QRG_VI_FUNCC viPrintf(ViSession vi, ViConstString writeFmt, ...) { QRG_VARIADIC(writeFmt, Print(vi, writeFmt, params)); }

ViStatus QRG_VI_FUNC viVScanf(ViSession vi, ViConstString readFmt, ViVAList params)
{
    return Scan(vi, readFmt, params);
}

ViStatus QRG_VI_FUNCC viScanf(ViSession vi, ViConstString readFmt, ...) { QRG_VARIADIC(readFmt, Scan(vi, readFmt, params)); }

ViStatus QRG_VI_FUNC viVQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ViVAList params)
{
    return Query(vi, writeFmt, readFmt, params);
}

ViStatus QRG_VI_FUNCC viQueryf(ViSession vi, ViConstString writeFmt, ViConstString readFmt, ...)
{
    QRG_VARIADIC(readFmt, Query(vi, writeFmt, readFmt, params));
}

ViStatus QRG_VI_FUNC viVSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ViVAList parms)
{
    return PrintInto(vi, buf, writeFmt, parms);
}

ViStatus QRG_VI_FUNCC viSPrintf(ViSession vi, ViPBuf buf, ViConstString writeFmt, ...)
{
    QRG_VARIADIC(writeFmt, PrintInto(vi, buf, writeFmt, params));
}

ViStatus QRG_VI_FUNC viVSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ViVAList parms)
{
    return ScanFrom(vi, buf, readFmt, parms);
}

ViStatus QRG_VI_FUNCC viSScanf(ViSession vi, ViConstBuf buf, ViConstString readFmt, ...)
{
    QRG_VARIADIC(readFmt, ScanFrom(vi, buf, readFmt, params));
}

}  // extern "C"
