#pragma once
// One instrument session: the generator as one connection sees it. Turns each request into its
// answer; the timing of QX_RUN rounds is left to the connection, which also watches the socket.
#include <cstdint>
#include <memory>

#include "scpi_gen/Driver/PacketTypes/DevCommand.h"
#include "sim/FrontPanel.h"
#include "sim/Personality.h"
#include "sim/SessionState.h"

namespace qxsim {

// How the next QX_RUN round runs.
struct RoundPlan {
    std::uint32_t points = 1;
    double dwellNs = 0;
    bool waitsForTrigger = false;  // external or bus triggering: the round starts on a trigger
    bool triggerPerPoint = false;  // each point waits for its own trigger
};

class CInstrumentSession {
public:
    CInstrumentSession(const SimPersonality& personality, const CFrontPanel& panel);

    // The answer to any request but QX_RUN.
    std::unique_ptr<CDevCommand> Answer(const CDevCommand& request);

    RoundPlan PlanRound() const;
    // The answer that ends a round: no records and the synthesizer's state in the status word.
    std::unique_ptr<CDevCommand> RoundAnswer() const;

private:
    std::unique_ptr<CDevCommand> AnswerParameter(const CDevCommand& request);

    const SimPersonality& m_Personality;
    const CFrontPanel& m_Panel;
    SessionState m_State;
};

// A copy of request carrying status, data and all.
std::unique_ptr<CDevCommand> EchoWithStatus(const CDevCommand& request, std::uint16_t status);

}  // namespace qxsim
