#include "visa/ManagerSession.h"

#include "visa/AttributeValue.h"
#include "visa/LibraryIdentity.h"

ViStatus CManagerSession::GetAttribute(ViAttr attribute, void* destination)
{
    if (destination == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    if (attribute == VI_ATTR_RSRC_LOCK_STATE) {
        return PutAttribute<ViAccessMode>(destination, VI_NO_LOCK);
    }
    return GetIdentityAttribute(attribute, destination);
}

ViStatus CManagerSession::SetAttribute(ViAttr attribute)
{
    char answer[VI_FIND_BUFLEN];
    return GetAttribute(attribute, answer) == VI_SUCCESS ? VI_ERROR_ATTR_READONLY : VI_ERROR_NSUP_ATTR;
}
