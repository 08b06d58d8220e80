// Events of the flavour: service requests, through the queue (viWaitOnEvent) and the handlers.
#include "visa/EventContext.h"
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

extern "C" {

ViStatus QRG_VI_FUNC viEnableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism, ViEventFilter context)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        // There are no event filters: the context is always VI_NULL.
        return context != VI_NULL ? VI_ERROR_INV_CONTEXT : session.Events().Enable(eventType, mechanism);
    });
}

ViStatus QRG_VI_FUNC viDisableEvent(ViSession vi, ViEventType eventType, ViUInt16 mechanism)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) { return session.Events().Disable(eventType, mechanism); });
}

ViStatus QRG_VI_FUNC viDiscardEvents(ViSession vi, ViEventType eventType, ViUInt16 mechanism)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) { return session.Events().Discard(eventType, mechanism); });
}

ViStatus QRG_VI_FUNC viWaitOnEvent(ViSession vi, ViEventType inEventType, ViUInt32 timeout, ViPEventType outEventType, ViPEvent outContext)
{
    return WithObject<CVisaSession>(vi, [&](CVisaSession& session) {
        const ViStatus status = session.Events().Wait(inEventType, timeout);
        if (status < VI_SUCCESS) {
            return status;
        }
        if (outEventType != nullptr) {
            *outEventType = VI_EVENT_SERVICE_REQ;
        }
        // Without a place for the context there is none to close: the event is consumed here.
        if (outContext != nullptr) {
            *outContext = ObjectRegistry::Instance().Add(std::make_shared<CEventContext>(VI_EVENT_SERVICE_REQ), vi);
            if (*outContext == 0) {
                return VI_ERROR_ABORT;  // the session was closed meanwhile
            }
        }
        return status;
    });
}

ViStatus QRG_VI_FUNC viInstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler, ViAddr userHandle)
{
    return WithObject<CVisaSession>(vi,
                                    [&](CVisaSession& session) { return session.Events().Install(eventType, handler, userHandle); });
}

ViStatus QRG_VI_FUNC viUninstallHandler(ViSession vi, ViEventType eventType, ViHndlr handler, ViAddr userHandle)
{
    return WithObject<CVisaSession>(vi,
                                    [&](CVisaSession& session) { return session.Events().Uninstall(eventType, handler, userHandle); });
}

}  // extern "C"
