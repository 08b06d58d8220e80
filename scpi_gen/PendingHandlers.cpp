// Commands of the generator tree whose handlers are not built yet: recognised, then
// rejected as undefined headers.
#include "scpi_gen/Handlers.h"

#define QRG_PENDING_HANDLER(name) \
    int name(std::vector<ParamValue>&, bool, CGenericDevice&, ErrorInfo&) { return -113; }

QRG_PENDING_HANDLER(HandleListDwell)
QRG_PENDING_HANDLER(HandleListDwellPoints)
QRG_PENDING_HANDLER(HandleListFrequency)
QRG_PENDING_HANDLER(HandleListFrequencyPoints)
QRG_PENDING_HANDLER(HandleListMode)
QRG_PENDING_HANDLER(HandleListPower)
QRG_PENDING_HANDLER(HandleListPowerPoints)
QRG_PENDING_HANDLER(HandlePulmPeriod)
QRG_PENDING_HANDLER(HandlePulmPolarity)
QRG_PENDING_HANDLER(HandlePulmSource)
QRG_PENDING_HANDLER(HandlePulmSourceInternal)
QRG_PENDING_HANDLER(HandlePulmState)
QRG_PENDING_HANDLER(HandlePulmTrainOffTime)
QRG_PENDING_HANDLER(HandlePulmTrainOnTime)
QRG_PENDING_HANDLER(HandlePulmTrainRepetition)
QRG_PENDING_HANDLER(HandlePulmWidth)
QRG_PENDING_HANDLER(HandleSweepDwell)
QRG_PENDING_HANDLER(HandleSweepPoints)
QRG_PENDING_HANDLER(HandleSweepSpacing)
QRG_PENDING_HANDLER(HandleSweepStep)
