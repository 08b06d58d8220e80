#pragma once
// The formatted I/O of a session: its formatted write buffer, which hands its bytes to the core
// session's write, and its formatted read buffer, which pulls responses through the core
// session's read (its time-out gives VI_ERROR_TMO). The buffer modes are the session's
// attributes. One formatted operation runs at a time on a session. Every write and read it makes
// first asks for access to the resource (its locks), as viWrite and viRead do.
#include <atomic>
#include <functional>
#include <mutex>

#include "SCPI_core/IOBuffer.h"
#include "visa/SessionAttributes.h"
#include "visa/format/FormatArguments.h"
#include "visa/format/PrintBuffer.h"
#include "visa/format/ScanBuffer.h"

class CFormattedIo {
public:
    // VI_SUCCESS when the session may use its resource now, or why not (VI_ERROR_RSRC_LOCKED).
    using Access = std::function<ViStatus()>;

    CFormattedIo(CIOBuffer& core, const CSessionAttributes& attributes, Access access);

    // viPrintf: a line feed of the format sends the buffer with END; a full buffer is sent as it
    // fills; VI_FLUSH_ON_ACCESS sends what is left when the print is done.
    ViStatus Print(const char* format, IFormatArguments& args);
    // viScanf: reads responses as the format needs them; VI_FLUSH_ON_ACCESS drops what the scan
    // left when it is done.
    ViStatus Scan(const char* format, IFormatArguments& args);
    // viQueryf: the print, then whatever it left in the write buffer is sent, then the scan.
    ViStatus Query(const char* writeFormat, const char* readFormat, IFormatArguments& args);

    // viBufWrite: the bytes go through the write buffer as a print's text does, without the
    // meaning of a line feed.
    ViStatus BufWrite(const ViByte* bytes, ViUInt32 count, ViUInt32* written);
    // viBufRead: what the read buffer holds first, then the response it pulls; the statuses of
    // viRead.
    ViStatus BufRead(ViByte* buffer, ViUInt32 count, ViUInt32* delivered);

    // viFlush with the formatted buffers' bits of mask (VI_WRITE_BUF, VI_WRITE_BUF_DISCARD,
    // VI_READ_BUF, VI_READ_BUF_DISCARD); the write buffer goes first.
    ViStatus Flush(ViUInt16 mask);
    // viSetBuf for VI_READ_BUF and VI_WRITE_BUF; a size of 0 is taken as 1.
    void SetSizes(ViUInt16 mask, ViUInt32 size);
    ViUInt32 ReadSize() const { return m_nReadSize; }
    ViUInt32 WriteSize() const { return m_nWriteSize; }

    // Drops both buffers without any I/O (viClear).
    void Discard();

private:
    ViStatus FlushWhenAccessed();
    ViStatus ScanLocked(const char* format, IFormatArguments& args);
    // Reads the rest of a response the read buffer holds the beginning of.
    ViStatus SkipToEnd();

    const CSessionAttributes& m_Attributes;
    std::mutex m_Mutex;
    CPrintBuffer m_Output;
    CScanBuffer m_Input;
    std::atomic<ViUInt32> m_nReadSize{CScanBuffer::kDefaultChunk};
    std::atomic<ViUInt32> m_nWriteSize{CPrintBuffer::kDefaultCapacity};
};
