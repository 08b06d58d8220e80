// Commands of the generator tree whose handlers are not built yet: recognised, then
// rejected as undefined headers.
#include "scpi_gen/Handlers.h"

#define QRG_PENDING_HANDLER(name) \
    int name(std::vector<ParamValue>&, bool, CGenericDevice&, ErrorInfo&) { return -113; }

QRG_PENDING_HANDLER(HandleAbort)
QRG_PENDING_HANDLER(HandleAuxDuration)
QRG_PENDING_HANDLER(HandleAuxEnable)
QRG_PENDING_HANDLER(HandleAuxInterval)
QRG_PENDING_HANDLER(HandleAuxPolarity)
QRG_PENDING_HANDLER(HandleAuxPulsePeriod)
QRG_PENDING_HANDLER(HandleAuxPulseWidth)
QRG_PENDING_HANDLER(HandleInitiate)
QRG_PENDING_HANDLER(HandleInitiateContinuous)
QRG_PENDING_HANDLER(HandleListMode)
QRG_PENDING_HANDLER(HandleModulationStub)
QRG_PENDING_HANDLER(HandleOutputState)
QRG_PENDING_HANDLER(HandlePhase)
QRG_PENDING_HANDLER(HandlePowerControl)
QRG_PENDING_HANDLER(HandleRoscExternalFrequency)
QRG_PENDING_HANDLER(HandleRoscSource)
QRG_PENDING_HANDLER(HandleTrigger)
QRG_PENDING_HANDLER(HandleTriggerSlope)
QRG_PENDING_HANDLER(HandleTriggerSource)
QRG_PENDING_HANDLER(HandleUnitPower)
