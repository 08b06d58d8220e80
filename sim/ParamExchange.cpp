/*
 * Wraps one parameter request and the answer built from it, so a handler rewrites only the answer
 * values it changes. Handlers read request values through Get or GetSigned and write answer values
 * through Set. Every index at or past the counted values reads as 0, and a write to it is dropped.
 */
#include "sim/ParamExchange.h"

#include <algorithm>

#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/ValueCodec.h"

namespace qxsim {
namespace {

// Counts the values actually present. The data length is capped by what was received, so a cut-off
// packet counts fewer values. Example: value size 6, with 20 bytes past the offset that do not
// match the header count's padded length, gives 20 / 6 = 3 values.
std::size_t ValueCount(const CDevCommand& request)
{
    const PacketHeader header = request.GetHeader();
    const unsigned size = FormatSize(header.format);
    const std::uint32_t data = std::min<std::uint32_t>(request.GetDataSize(), header.dataLength);
    if (size == 0 || data < kFirstValueOffset)
        return 0;
    if (PaddedDataLength(header.count * size + kFirstValueOffset) == data)
        return header.count;
    return (data - kFirstValueOffset) / size;
}

}  // namespace

// Only a reference to the request is kept, so the request must outlive this exchange.
CParamExchange::CParamExchange(const CDevCommand& request)
    : m_Request(request), m_Answer(request), m_nCount(ValueCount(request))
{
}

bool CParamExchange::IsGet() const { return m_Request.GetType() == QX_GET; }
unsigned CParamExchange::Size() const { return FormatSize(m_Request.GetHeader().format); }
unsigned CParamExchange::Scale() const { return FormatScale(m_Request.GetHeader().format); }

double CParamExchange::Get(std::size_t index) const
{
    return index < m_nCount ? m_Request.GetValue(index) : 0.0;
}

double CParamExchange::GetSigned(std::size_t index) const
{
    if (index >= m_nCount)
        return 0.0;
    const std::uint8_t* value = m_Request.GetData() + kFirstValueOffset + index * Size();
    return DecodeValue(value, Size(), Scale(), true);
}

void CParamExchange::Set(std::size_t index, double value)
{
    if (index < m_nCount)
        m_Answer.SetValue(index, value);
}

double CParamExchange::Answered(std::size_t index) const
{
    return index < m_nCount ? m_Answer.GetValue(index) : 0.0;
}

// Compares both packets from the end of the header through the last counted value. Headers,
// padding and any bytes past Count are not compared.
bool CParamExchange::AnswerDiffers() const
{
    const std::size_t end = kPacketHeaderSize + kFirstValueOffset + m_nCount * Size();
    return !std::equal(m_Request.GetBuffer() + kPacketHeaderSize, m_Request.GetBuffer() + end,
                       m_Answer.GetBuffer() + kPacketHeaderSize);
}

}  // namespace qxsim
