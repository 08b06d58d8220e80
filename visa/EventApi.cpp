// Switching events off and discarding them. No event can be enabled in the flavour yet, so there
// is never anything to switch off or discard: both succeed for the session's event types, as
// pyvisa's close() needs.
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

namespace {

bool IsSessionEvent(ViEventType type)
{
    return type == VI_ALL_ENABLED_EVENTS || type == VI_EVENT_SERVICE_REQ || type == VI_EVENT_IO_COMPLETION ||
           type == VI_EVENT_EXCEPTION;
}

bool IsMechanism(ViUInt16 mechanism)
{
    return mechanism == VI_ALL_MECH || (mechanism != 0 && (mechanism & ~(VI_QUEUE | VI_HNDLR | VI_SUSPEND_HNDLR)) == 0);
}

ViStatus NothingEnabled(ViSession vi, ViEventType type, ViUInt16 mechanism)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession&) {
        if (!IsSessionEvent(type)) {
            return VI_ERROR_INV_EVENT;
        }
        return IsMechanism(mechanism) ? VI_SUCCESS : VI_ERROR_INV_MECH;
    });
}

}  // namespace

extern "C" {

ViStatus QRG_VI_FUNC viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism)
{
    return NothingEnabled(vi, eventType, mechanism);
}

ViStatus QRG_VI_FUNC viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism)
{
    return NothingEnabled(vi, eventType, mechanism);
}

}  // extern "C"
