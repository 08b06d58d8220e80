// The formatted I/O buffers of a session as the application reaches them: viBufWrite and
// viBufRead through them, viFlush and viSetBuf on them. A socket session has no low-level
// communication buffers of its own to size or flush: its writes are queued as they come and its
// responses taken whole, so the VI_IO_* bits are accepted and do nothing more.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

constexpr ViUInt16 kFlushBits = VI_READ_BUF | VI_WRITE_BUF | VI_READ_BUF_DISCARD | VI_WRITE_BUF_DISCARD | VI_IO_IN_BUF |
                                VI_IO_OUT_BUF | VI_IO_IN_BUF_DISCARD | VI_IO_OUT_BUF_DISCARD;

bool Both(ViUInt16 mask, ViUInt16 first, ViUInt16 second) { return (mask & first) != 0 && (mask & second) != 0; }

// A mask asks for something, and for each buffer at most one thing.
bool ValidFlushMask(ViUInt16 mask)
{
    return mask != 0 && (mask & ~kFlushBits) == 0 && !Both(mask, VI_READ_BUF, VI_READ_BUF_DISCARD) &&
           !Both(mask, VI_WRITE_BUF, VI_WRITE_BUF_DISCARD) && !Both(mask, VI_IO_IN_BUF, VI_IO_IN_BUF_DISCARD) &&
           !Both(mask, VI_IO_OUT_BUF, VI_IO_OUT_BUF_DISCARD);
}

// The data buffer of viBufWrite or viBufRead must be there.
template <typename Buffer, typename Fn>
ViStatus WithFormattedBuffer(ViSession vi, Buffer buffer, Fn&& fn)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        return buffer == nullptr ? VI_ERROR_USER_BUF : fn(session.Formatted());
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viBufWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithFormattedBuffer(vi, buf, [&](CFormattedIo& io) { return io.BufWrite(buf, cnt, retCnt); });
}

ViStatus QRG_VI_FUNC viBufRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt)
{
    return WithFormattedBuffer(vi, buf, [&](CFormattedIo& io) { return io.BufRead(buf, cnt, retCnt); });
}

ViStatus QRG_VI_FUNC viFlush(ViSession vi, ViUInt16 mask)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        return ValidFlushMask(mask) ? session.Formatted().Flush(mask) : VI_ERROR_INV_MASK;
    });
}

// Sizing a low-level buffer, alone or with a formatted one, gives VI_WARN_NSUP_BUF.
ViStatus QRG_VI_FUNC viSetBuf(ViSession vi, ViUInt16 mask, ViUInt32 size)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        constexpr ViUInt16 kLowLevel = VI_IO_IN_BUF | VI_IO_OUT_BUF;
        if (mask == 0 || (mask & ~(VI_READ_BUF | VI_WRITE_BUF | kLowLevel)) != 0) {
            return VI_ERROR_INV_MASK;
        }
        session.Formatted().SetSizes(mask, size);
        return (mask & kLowLevel) != 0 ? VI_WARN_NSUP_BUF : VI_SUCCESS;
    });
}

}  // extern "C"
