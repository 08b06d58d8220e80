#pragma once
// One QX_SET or QX_GET of a parameter as the instrument sees it: the request's values read in
// the request's own format, and the answer, which keeps the request's layout (code, count,
// format) and carries the values the instrument applied or reports.
#include <cstddef>
#include <cstdint>

#include "scpi_gen/Driver/PacketTypes/DevCommand.h"

namespace qxsim {

class CParamExchange {
public:
    explicit CParamExchange(const CDevCommand& request);

    bool IsGet() const;
    std::uint16_t Code() const { return m_Request.GetParamCode(); }
    unsigned Size() const;
    unsigned Scale() const;
    // The header's count byte (list chunks and pulse trains use it for their leading values).
    std::uint8_t HeaderCount() const { return m_Request.GetHeader().count; }
    // Values the request carries: the header count when the data length fits it (an odd value
    // area is padded by one byte), otherwise as many whole values as the data area holds.
    std::size_t Count() const { return m_nCount; }

    // Value i of the request: scale-0 values unsigned, fixed-point values signed; 0 when absent.
    double Get(std::size_t index) const;
    // Value i read as a signed number whatever the scale (a sweep step may be negative).
    double GetSigned(std::size_t index) const;

    // Writes value i of the answer (clamped to its field by the codec).
    void Set(std::size_t index, double value);
    // Value i as the answer holds it (after the field's rounding), read like Get.
    double Answered(std::size_t index) const;
    void SetStatus(std::uint16_t status) { m_nStatus = status; }
    std::uint16_t Status() const { return m_nStatus; }

    // True when some answer value differs, byte for byte, from the requested one.
    bool AnswerDiffers() const;
    CDevCommand& Answer() { return m_Answer; }
    const CDevCommand& Request() const { return m_Request; }

private:
    const CDevCommand& m_Request;
    CDevCommand m_Answer;
    std::size_t m_nCount = 0;
    std::uint16_t m_nStatus = 0;
};

}  // namespace qxsim
