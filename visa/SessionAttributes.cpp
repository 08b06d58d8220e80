#include "visa/SessionAttributes.h"

#include <utility>

#include "visa/AttributeValue.h"
#include "visa/LibraryIdentity.h"
#include "visa/VisaSession.h"

namespace {

bool KeptByCore(ViAttr attribute)
{
    return attribute == VI_ATTR_TMO_VALUE || attribute == VI_ATTR_TERMCHAR || attribute == QRG_ATTR_PACING ||
           attribute == QRG_ATTR_ANSWERS;
}

// The host as an address: an IPv6 address without its brackets.
std::string Address(const std::string& host)
{
    return host.size() > 2 && host.front() == '[' ? host.substr(1, host.size() - 2) : host;
}

ViStatus SetMode(std::atomic<ViUInt16>& into, ViAttrState value, ViUInt16 allowed, ViUInt16 other)
{
    if (value != allowed && value != other) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    into = static_cast<ViUInt16>(value);
    return VI_SUCCESS;
}

ViStatus SetBoolean(std::atomic<ViBoolean>& into, ViAttrState value)
{
    ViBoolean state = VI_FALSE;
    const ViStatus status = TakeBoolean(value, state);
    if (status == VI_SUCCESS) {
        into = state;
    }
    return status;
}

}  // namespace

ViStatus GetSessionAttribute(CVisaSession& session, ViAttr attribute, void* destination)
{
    if (destination == nullptr) {
        return VI_ERROR_USER_BUF;
    }
    if (KeptByCore(attribute)) {
        return session.Core().Device().GetAttribute(attribute, destination);
    }
    const CSessionAttributes& kept = session.Attributes();
    const CResourceName& name = session.Name();
    switch (attribute) {
    case VI_ATTR_TERMCHAR_EN:
        return PutAttribute<ViBoolean>(destination, kept.termCharEnabled);
    case VI_ATTR_SEND_END_EN:
        return PutAttribute<ViBoolean>(destination, kept.sendEnd);
    case VI_ATTR_SUPPRESS_END_EN:
        return PutAttribute<ViBoolean>(destination, kept.suppressEnd);
    case VI_ATTR_IO_PROT:
        return PutAttribute<ViUInt16>(destination, kept.ioProtocol);
    case VI_ATTR_USER_DATA_32:
        return PutAttribute<ViUInt32>(destination, static_cast<ViUInt32>(kept.userData));
    case VI_ATTR_USER_DATA_64:
        return PutAttribute<ViUInt64>(destination, kept.userData);
    case VI_ATTR_WR_BUF_OPER_MODE:
        return PutAttribute<ViUInt16>(destination, kept.writeBufferMode);
    case VI_ATTR_RD_BUF_OPER_MODE:
        return PutAttribute<ViUInt16>(destination, kept.readBufferMode);
    case VI_ATTR_WR_BUF_SIZE:
        return PutAttribute<ViUInt32>(destination, session.Formatted().WriteSize());
    case VI_ATTR_RD_BUF_SIZE:
        return PutAttribute<ViUInt32>(destination, session.Formatted().ReadSize());
    case VI_ATTR_MAX_QUEUE_LENGTH:
        return PutAttribute<ViUInt32>(destination, session.Events().QueueLength());
    case VI_ATTR_RSRC_NAME:
        return PutAttributeText(destination, name.Expanded());
    case VI_ATTR_RSRC_CLASS:
        return PutAttributeText(destination, name.ResourceClass());
    case VI_ATTR_INTF_TYPE:
        return PutAttribute<ViUInt16>(destination, VI_INTF_TCPIP);
    case VI_ATTR_INTF_NUM:
        return PutAttribute<ViUInt16>(destination, name.board);
    case VI_ATTR_TCPIP_ADDR:
        return PutAttributeText(destination, Address(name.host));
    case VI_ATTR_TCPIP_HOSTNAME:
        return PutAttributeText(destination, name.host);
    case VI_ATTR_TCPIP_PORT:
        return name.socket ? PutAttribute<ViUInt16>(destination, name.port) : VI_ERROR_NSUP_ATTR;
    case VI_ATTR_TCPIP_DEVICE_NAME:
        return name.socket ? VI_ERROR_NSUP_ATTR : PutAttributeText(destination, name.device);
    case VI_ATTR_RM_SESSION:
        return PutAttribute<ViSession>(destination, session.Manager());
    case VI_ATTR_RSRC_LOCK_STATE:
        return PutAttribute<ViAccessMode>(destination, session.ResourceLock().State());
    default:
        return GetIdentityAttribute(attribute, destination);
    }
}

ViStatus SetSessionAttribute(CVisaSession& session, ViAttr attribute, ViAttrState value)
{
    if (KeptByCore(attribute)) {
        return session.Core().Device().SetAttribute(attribute, value);
    }
    CSessionAttributes& kept = session.Attributes();
    switch (attribute) {
    case VI_ATTR_TERMCHAR_EN:
        return SetBoolean(kept.termCharEnabled, value);
    case VI_ATTR_SEND_END_EN:
        return SetBoolean(kept.sendEnd, value);
    case VI_ATTR_SUPPRESS_END_EN:
        return SetBoolean(kept.suppressEnd, value);
    case VI_ATTR_IO_PROT:
        return SetMode(kept.ioProtocol, value, VI_PROT_NORMAL, VI_PROT_4882_STRS);
    case VI_ATTR_USER_DATA_32:
        kept.userData = static_cast<ViUInt32>(value);
        return VI_SUCCESS;
    case VI_ATTR_USER_DATA_64:
        kept.userData = value;
        return VI_SUCCESS;
    case VI_ATTR_WR_BUF_OPER_MODE:
        return SetMode(kept.writeBufferMode, value, VI_FLUSH_WHEN_FULL, VI_FLUSH_ON_ACCESS);
    case VI_ATTR_RD_BUF_OPER_MODE:
        return SetMode(kept.readBufferMode, value, VI_FLUSH_DISABLE, VI_FLUSH_ON_ACCESS);
    case VI_ATTR_MAX_QUEUE_LENGTH:
        return session.Events().SetQueueLength(value);
    default: {
        // What the session answers but does not take is read-only.
        char answer[VI_FIND_BUFLEN];
        return GetSessionAttribute(session, attribute, answer) == VI_SUCCESS ? VI_ERROR_ATTR_READONLY : VI_ERROR_NSUP_ATTR;
    }
    }
}

ViStatus SetFlavourDefaults(CGenericDevice& device)
{
    for (const auto& [attribute, value] : {std::pair<ViAttr, ViAttrState>{VI_ATTR_TMO_VALUE, kFlavourTimeoutMs},
                                           {QRG_ATTR_PACING, QRG_PACING_FAST},
                                           {QRG_ATTR_ANSWERS, QRG_ANSWERS_STANDARD}}) {
        const ViStatus status = device.SetAttribute(attribute, value);
        if (status != VI_SUCCESS) {
            return status;
        }
    }
    return VI_SUCCESS;
}
