#pragma once
// An event context: what viWaitOnEvent hands out (closed by viClose) and what a handler is given
// (closed once the handlers return). It belongs to its session: closing the session closes it.
#include "visa/AttributeValue.h"
#include "visa/ObjectRegistry.h"

class CEventContext : public CVisaObject {
public:
    explicit CEventContext(ViEventType type) : m_type(type) {}

    // VI_ATTR_EVENT_TYPE, read-only; a context has no other attribute.
    ViStatus GetAttribute(ViAttr attribute, void* destination) const
    {
        if (attribute != VI_ATTR_EVENT_TYPE) {
            return VI_ERROR_NSUP_ATTR;
        }
        return destination == nullptr ? VI_ERROR_USER_BUF : PutAttribute<ViEventType>(destination, m_type);
    }
    static ViStatus SetAttribute(ViAttr attribute)
    {
        return attribute == VI_ATTR_EVENT_TYPE ? VI_ERROR_ATTR_READONLY : VI_ERROR_NSUP_ATTR;
    }

private:
    const ViEventType m_type;
};
