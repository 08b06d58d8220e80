// What every object of the flavour answers: close, attributes, the meaning of a status.
#include <cstring>

#include "api/VisaStatusText.h"
#include "visa/AttributeValue.h"
#include "visa/EventContext.h"
#include "visa/FindList.h"
#include "visa/ManagerSession.h"
#include "visa/VisaSession.h"
#include "visa/WithObject.h"

extern "C" {

ViStatus QRG_VI_FUNC viClose(ViObject vi)
{
    if (vi == VI_NULL) {
        return VI_WARN_NULL_OBJECT;
    }
    return Guarded([&] { return ObjectRegistry::Instance().Close(vi) ? VI_SUCCESS : VI_ERROR_INV_OBJECT; });
}

ViStatus QRG_VI_FUNC viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue)
{
    return WithObject<CVisaObject>(vi, [&](CVisaObject& object) {
        if (auto* session = dynamic_cast<CVisaSession*>(&object)) {
            return GetSessionAttribute(*session, attrName, attrValue);
        }
        if (dynamic_cast<CManagerSession*>(&object) != nullptr) {
            return CManagerSession::GetAttribute(attrName, attrValue);
        }
        if (const auto* context = dynamic_cast<CEventContext*>(&object)) {
            return context->GetAttribute(attrName, attrValue);
        }
        return VI_ERROR_NSUP_ATTR;  // a find list has none
    });
}

ViStatus QRG_VI_FUNC viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue)
{
    return WithObject<CVisaObject>(vi, [&](CVisaObject& object) {
        if (auto* session = dynamic_cast<CVisaSession*>(&object)) {
            return SetSessionAttribute(*session, attrName, attrValue);
        }
        if (dynamic_cast<CManagerSession*>(&object) != nullptr) {
            return CManagerSession::SetAttribute(attrName);
        }
        if (dynamic_cast<CEventContext*>(&object) != nullptr) {
            return CEventContext::SetAttribute(attrName);
        }
        return VI_ERROR_NSUP_ATTR;
    });
}

// The text does not depend on the object, so any handle is taken: programs describe the failure
// of viOpenDefaultRM with the handle it did not give.
ViStatus QRG_VI_FUNC viStatusDesc(ViObject /*vi*/, ViStatus status, ViChar desc[])
{
    if (desc == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    return Guarded([&] {
        PutAttributeText(desc, VisaStatusText(status));
        return IsKnownVisaStatus(status) ? VI_SUCCESS : VI_WARN_UNKNOWN_STATUS;
    });
}

}  // extern "C"
