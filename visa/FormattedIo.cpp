#include "visa/FormattedIo.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "visa/format/FormatReader.h"
#include "visa/format/FormatWriter.h"

namespace {

using Lock = std::lock_guard<std::mutex>;

// Each piece of the write buffer is a write of its own: the instrument's messages end at their
// line feed, so a piece without one simply waits for the next in the session's input queue.
// Every piece asks the resource's lock first, as viWrite does.
CPrintBuffer::Sender SendThrough(CIOBuffer& core, const CFormattedIo::Access& access)
{
    return [&core, access](const char* bytes, std::size_t count, bool) -> FormatStatus {
        if (count == 0) {
            return kFormatSuccess;
        }
        ViStatus status = access();
        ViUInt32 written = 0;
        if (status == VI_SUCCESS) {
            status = core.Write(reinterpret_cast<const ViByte*>(bytes), static_cast<ViUInt32>(count), &written);
        }
        return status < VI_SUCCESS ? status : kFormatSuccess;
    };
}

// A read that fills the room leaves the rest of its response for the next one; any other ends it.
// Every read asks the resource's lock first, as viRead does.
CScanBuffer::Puller PullThrough(CIOBuffer& core, const CFormattedIo::Access& access)
{
    return [&core, access](char* buffer, std::size_t room, std::size_t& received, bool& end) -> FormatStatus {
        received = 0;
        end = true;
        if (const ViStatus refused = access(); refused != VI_SUCCESS) {
            return refused;
        }
        ViUInt32 taken = 0;
        const auto limit = static_cast<ViUInt32>(std::min<std::size_t>(room, std::numeric_limits<ViUInt32>::max()));
        const ViStatus status = core.Read(reinterpret_cast<ViByte*>(buffer), limit, &taken);
        received = taken;
        end = status != VI_SUCCESS_MAX_CNT;
        return status < VI_SUCCESS ? status : kFormatSuccess;
    };
}

}  // namespace

CFormattedIo::CFormattedIo(CIOBuffer& core, const CSessionAttributes& attributes, Access access)
    : m_Attributes(attributes), m_Output(SendThrough(core, access)), m_Input(PullThrough(core, access))
{
}

ViStatus CFormattedIo::Print(const char* format, IFormatArguments& args)
{
    const Lock lock(m_Mutex);
    const ViStatus status = FormatPrint(m_Output, format, args);
    return status < VI_SUCCESS ? status : FlushWhenAccessed();
}

ViStatus CFormattedIo::Scan(const char* format, IFormatArguments& args)
{
    const Lock lock(m_Mutex);
    return ScanLocked(format, args);
}

ViStatus CFormattedIo::Query(const char* writeFormat, const char* readFormat, IFormatArguments& args)
{
    const Lock lock(m_Mutex);
    ViStatus status = FormatPrint(m_Output, writeFormat, args);
    if (status >= VI_SUCCESS) {
        status = m_Output.Flush(false);
    }
    return status < VI_SUCCESS ? status : ScanLocked(readFormat, args);
}

ViStatus CFormattedIo::ScanLocked(const char* format, IFormatArguments& args)
{
    const ScanOutcome outcome = FormatScan(m_Input, format, args);
    if (m_Attributes.readBufferMode == VI_FLUSH_ON_ACCESS) {
        m_Input.Discard();
    }
    return outcome.status;
}

ViStatus CFormattedIo::FlushWhenAccessed()
{
    return m_Attributes.writeBufferMode == VI_FLUSH_ON_ACCESS ? m_Output.Flush(false) : VI_SUCCESS;
}

ViStatus CFormattedIo::BufWrite(const ViByte* bytes, ViUInt32 count, ViUInt32* written)
{
    const Lock lock(m_Mutex);
    ViStatus status = m_Output.Put(reinterpret_cast<const char*>(bytes), count);
    if (status >= VI_SUCCESS) {
        status = FlushWhenAccessed();
    }
    if (written != nullptr) {
        *written = status < VI_SUCCESS ? 0 : count;
    }
    return status;
}

ViStatus CFormattedIo::BufRead(ViByte* buffer, ViUInt32 count, ViUInt32* delivered)
{
    const Lock lock(m_Mutex);
    m_Input.BeginScan();
    ViUInt32 taken = 0;
    ViStatus status = VI_SUCCESS_MAX_CNT;
    while (taken < count) {
        status = m_Input.Require(1);
        if (status < VI_SUCCESS) {
            break;
        }
        const auto piece = static_cast<ViUInt32>(std::min<std::size_t>(count - taken, m_Input.Held()));
        std::memcpy(buffer + taken, m_Input.Data(), piece);
        m_Input.Consume(piece);
        taken += piece;
        if (m_Input.Held() == 0 && m_Input.EndHeld()) {
            status = taken > 0 && buffer[taken - 1] == '\n' ? VI_SUCCESS_TERM_CHAR : VI_SUCCESS;
            break;
        }
        status = VI_SUCCESS_MAX_CNT;
    }
    if (delivered != nullptr) {
        *delivered = taken;
    }
    return status;
}

ViStatus CFormattedIo::Flush(ViUInt16 mask)
{
    const Lock lock(m_Mutex);
    ViStatus status = VI_SUCCESS;
    if ((mask & VI_WRITE_BUF) != 0) {
        status = m_Output.Flush(true);
    } else if ((mask & VI_WRITE_BUF_DISCARD) != 0) {
        m_Output.Discard();
    }
    if ((mask & VI_READ_BUF) != 0) {
        const ViStatus skipped = SkipToEnd();
        status = status < VI_SUCCESS ? status : skipped;
    }
    if ((mask & (VI_READ_BUF | VI_READ_BUF_DISCARD)) != 0) {
        m_Input.Discard();
    }
    return status;
}

ViStatus CFormattedIo::SkipToEnd()
{
    if (m_Input.Held() == 0) {
        return VI_SUCCESS;
    }
    while (!m_Input.EndHeld()) {
        m_Input.Consume(m_Input.Held());
        const ViStatus status = m_Input.Require(1);
        if (status < VI_SUCCESS) {
            return status;
        }
    }
    return VI_SUCCESS;
}

void CFormattedIo::SetSizes(ViUInt16 mask, ViUInt32 size)
{
    const Lock lock(m_Mutex);
    const ViUInt32 taken = std::max<ViUInt32>(size, 1);
    if ((mask & VI_READ_BUF) != 0) {
        m_Input.SetChunk(taken);
        m_nReadSize = taken;
    }
    if ((mask & VI_WRITE_BUF) != 0) {
        m_Output.SetCapacity(taken);
        m_nWriteSize = taken;
    }
}

void CFormattedIo::Discard()
{
    const Lock lock(m_Mutex);
    m_Output.Discard();
    m_Input.Discard();
}
