#pragma once
// The parameters the simulated generator knows, with their handlers. A handler writes the
// answer's values and, where the request cannot be carried out as asked, the answer's status;
// QX_PARAMETER_CORRECTED is added afterwards wherever an answered value differs from the
// requested one.
#include <cstdint>

#include "sim/ParamExchange.h"
#include "sim/SessionState.h"

namespace qxsim {

using ParamHandler = void (*)(SimContext&, CParamExchange&);

struct ParamRow {
    std::uint16_t code;
    ParamHandler set;  // QX_SET
    ParamHandler get;  // QX_GET; nullptr: the applied values are read back
};

// nullptr for a parameter the instrument does not know.
const ParamRow* FindParam(std::uint16_t code);

// The answer to a QX_GET: the values last applied for this parameter at the requested positions.
void ReadBack(SimContext& context, CParamExchange& exchange);

// Handlers, by area.
void SetFrequency(SimContext&, CParamExchange&);
void GetFrequency(SimContext&, CParamExchange&);
void SetFrequencyList(SimContext&, CParamExchange&);
void SetRfOut(SimContext&, CParamExchange&);
void SetRfOut2(SimContext&, CParamExchange&);
void SetPowerList(SimContext&, CParamExchange&);
void SetSyncIn(SimContext&, CParamExchange&);
void SetSyncOut(SimContext&, CParamExchange&);
void GetSync(SimContext&, CParamExchange&);
void SetGenSync(SimContext&, CParamExchange&);
void SetModulation(SimContext&, CParamExchange&);
void SetMode(SimContext&, CParamExchange&);
void GetMode(SimContext&, CParamExchange&);
void SetInterval(SimContext&, CParamExchange&);
void SetExtRef(SimContext&, CParamExchange&);
void SetPhase(SimContext&, CParamExchange&);
void GetRfButton(SimContext&, CParamExchange&);
void SetRfButton(SimContext&, CParamExchange&);
void GetFile(SimContext&, CParamExchange&);
void SetFile(SimContext&, CParamExchange&);

}  // namespace qxsim
