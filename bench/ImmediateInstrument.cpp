#include "bench/ImmediateInstrument.h"

#include <algorithm>
#include <cstring>

#include "scpi_gen/Driver/PacketHeader.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"

namespace {

constexpr ViSession kRm = 0x100;
constexpr ViSession kVi = 0x200;

CImmediateInstrument* s_current = nullptr;

}  // namespace

CImmediateInstrument::CImmediateInstrument(const qxsim::SimPersonality& personality)
    : m_Personality(personality),
      m_Panel(personality.rfButton, personality.locked),
      m_Session(m_Personality, m_Panel),
      m_pPrevious(s_current)
{
    s_current = this;
}

CImmediateInstrument::~CImmediateInstrument()
{
    s_current = m_pPrevious;
}

InstrumentVisa CImmediateInstrument::Table()
{
    return BindInstrumentVisa<CImmediateInstrument>();
}

void CImmediateInstrument::Answer(const std::uint8_t* request, std::size_t size)
{
    ++m_nRequests;
    m_nReplyPos = 0;
    if (m_bEcho) {
        m_Reply.assign(request, request + size);
        if (m_Reply.size() >= kPacketHeaderSize) {
            m_Reply[HeaderOffset::kStatus] = 0;
            m_Reply[HeaderOffset::kStatus + 1] = 0;
        }
        return;
    }
    CDevCommand packet(QX_TEST);
    packet.Assign(request, static_cast<std::uint32_t>(size));
    const std::unique_ptr<CDevCommand> answer =
        packet.GetType() == QX_RUN ? m_Session.RoundAnswer() : m_Session.Answer(packet);
    m_Reply.assign(answer->GetBuffer(), answer->GetBuffer() + answer->GetSize());
}

ViStatus QRG_VI_FUNC CImmediateInstrument::OpenDefaultRM(ViPSession vi)
{
    *vi = kRm;
    return VI_SUCCESS;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::Open(ViSession, ViConstRsrc, ViAccessMode, ViUInt32, ViPSession vi)
{
    *vi = kVi;
    return VI_SUCCESS;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::Close(ViObject)
{
    return VI_SUCCESS;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::GetAttribute(ViObject, ViAttr attribute, void* value)
{
    if (attribute != VI_ATTR_TMO_VALUE)
        return VI_ERROR_NSUP_ATTR;
    *static_cast<ViUInt32*>(value) = s_current->m_nTmo;
    return VI_SUCCESS;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::SetAttribute(ViObject, ViAttr attribute, ViAttrState value)
{
    if (attribute != VI_ATTR_TMO_VALUE)
        return VI_ERROR_NSUP_ATTR;
    s_current->m_nTmo = static_cast<ViUInt32>(value);
    return VI_SUCCESS;
}

// Like a byte stream: a read that fills its count reports more to come; one that empties the
// reply without filling its count ends the message.
ViStatus QRG_VI_FUNC CImmediateInstrument::Read(ViSession, ViPBuf buf, ViUInt32 count, ViPUInt32 delivered)
{
    CImmediateInstrument& self = *s_current;
    const std::size_t left = self.m_Reply.size() - self.m_nReplyPos;
    const std::size_t n = std::min<std::size_t>(count, left);
    if (n > 0)
        std::memcpy(buf, self.m_Reply.data() + self.m_nReplyPos, n);
    self.m_nReplyPos += n;
    *delivered = static_cast<ViUInt32>(n);
    if (n == count && n > 0)
        return VI_SUCCESS_MAX_CNT;
    return n > 0 ? VI_SUCCESS : VI_ERROR_TMO;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::Write(ViSession, ViConstBuf buf, ViUInt32 count, ViPUInt32 written)
{
    s_current->Answer(buf, count);
    if (written != nullptr)
        *written = count;
    return VI_SUCCESS;
}

ViStatus QRG_VI_FUNC CImmediateInstrument::Clear(ViSession)
{
    CImmediateInstrument& self = *s_current;
    self.m_nReplyPos = self.m_Reply.size();
    return VI_SUCCESS;
}
