/*
 * Answers requests for one connection. Resets and unknown types get a bare header with a status.
 * QX_SET and QX_GET go to the handler from the parameter table, which works on a CParamExchange
 * built from the request, with the session's state and the shared front panel. Values a set leaves
 * applied are recorded per parameter code in the session state. The round plan and the round
 * answer are read from that same state and panel.
 */
#include "sim/InstrumentSession.h"

#include <algorithm>

#include "scpi_gen/Driver/LittleEndian.h"
#include "scpi_gen/Driver/PacketTypeCodes.h"
#include "scpi_gen/Driver/StatusCodes.h"
#include "sim/ParamExchange.h"
#include "sim/ParamTable.h"

namespace qxsim {
namespace {

std::unique_ptr<CDevCommand> HeaderOnly(std::uint16_t type, std::uint16_t status)
{
    auto answer = std::make_unique<CDevCommand>(type);
    answer->SetStatus(status);
    return answer;
}

// A corrected set still leaves its adjusted values in force, so it is recorded like a plain
// success.
bool IsApplied(std::uint16_t status) { return status == QX_NO_ERROR || status == QX_PARAMETER_CORRECTED; }

}  // namespace

std::unique_ptr<CDevCommand> EchoWithStatus(const CDevCommand& request, std::uint16_t status)
{
    auto answer = std::make_unique<CDevCommand>(request);
    answer->SetStatus(status);
    return answer;
}

CInstrumentSession::CInstrumentSession(const SimPersonality& personality, const CFrontPanel& panel)
    : m_Personality(personality), m_Panel(panel)
{
}

std::unique_ptr<CDevCommand> CInstrumentSession::Answer(const CDevCommand& request)
{
    switch (request.GetType()) {
    case QX_RESET:
        // A reset clears the instrument's error state; the settings stay.
        return HeaderOnly(QX_RESET, QX_NO_ERROR);
    case QX_SET:
    case QX_GET:
        return AnswerParameter(request);
    default:
        return HeaderOnly(request.GetType(), StatusWord(QX_UNKNOWN_COMMAND));
    }
}

std::unique_ptr<CDevCommand> CInstrumentSession::AnswerParameter(const CDevCommand& request)
{
    // Both the declared and the present data length must hold the two-byte parameter code before
    // it is read.
    if (request.GetDataLength() < 2 || request.GetDataSize() < 2)
        return HeaderOnly(request.GetType(), StatusWord(QX_NO_PARAMETERS));
    const ParamRow* row = FindParam(request.GetParamCode());
    if (row == nullptr)
        return EchoWithStatus(request, StatusWord(QX_UNKNOWN_PARAMETER));

    CParamExchange exchange(request);
    SimContext context{m_Personality, m_State, m_Panel};
    // Rows without a get handler answer with ReadBack.
    if (request.GetType() == QX_GET) {
        (row->get != nullptr ? row->get : ReadBack)(context, exchange);
    } else {
        row->set(context, exchange);
        // A handler that left the status at QX_NO_ERROR but changed a value is reported as
        // corrected. A status the handler set itself, such as QX_PARAMETER_IGNORED, is kept.
        if (exchange.Status() == QX_NO_ERROR && exchange.AnswerDiffers())
            exchange.SetStatus(QX_PARAMETER_CORRECTED);
        if (IsApplied(exchange.Status())) {
            std::vector<double>& applied = m_State.applied[exchange.Code()];
            // The stored vector only grows, so a set with fewer values overwrites the leading ones
            // and keeps the rest.
            if (applied.size() < exchange.Count())
                applied.resize(exchange.Count());
            for (std::size_t i = 0; i < exchange.Count(); ++i)
                applied[i] = exchange.Answered(i);
        }
    }
    exchange.Answer().SetStatus(exchange.Status());
    return std::make_unique<CDevCommand>(exchange.Answer());
}

RoundPlan CInstrumentSession::PlanRound() const
{
    RoundPlan plan;
    // A round steps through the frequency and the power sweep together; the longer one decides.
    plan.points = std::max({m_State.frequencyPoints, m_State.powerPoints, std::uint32_t{1}});
    plan.dwellNs = m_State.dwellNs;
    plan.waitsForTrigger = m_State.triggerMode >= 1 && m_State.triggerMode <= 4;
    plan.triggerPerPoint = m_State.triggerMode == 2 || m_State.triggerMode == 3;
    return plan;
}

std::unique_ptr<CDevCommand> CInstrumentSession::RoundAnswer() const
{
    auto answer = std::make_unique<CDevCommand>(QX_RUN, 2);
    answer->SetStatus(QX_NO_ERROR);
    StoreLe16(answer->GetData(), m_Panel.Locked() ? StatusWord(QX_NO_ERROR) : StatusWord(QX_LO1_NO_PLL));
    return answer;
}

}  // namespace qxsim
