#include "visa/LibraryIdentity.h"

#include <cstdio>

#include "visa/AttributeValue.h"

namespace {

// QRG_VERSION ("major.minor.patch") as a ViVersion.
ViVersion PackedVersion()
{
    unsigned major = 0;
    unsigned minor = 0;
    unsigned patch = 0;
    std::sscanf(QRG_VERSION, "%u.%u.%u", &major, &minor, &patch);
    return (major & 0xFFFu) << 20 | (minor & 0xFFFu) << 8 | (patch & 0xFFu);
}

}  // namespace

ViStatus GetIdentityAttribute(ViAttr attribute, void* destination)
{
    switch (attribute) {
    case VI_ATTR_RSRC_MANF_NAME:
        return PutAttributeText(destination, kLibraryMaker);
    case VI_ATTR_RSRC_MANF_ID:
        return PutAttribute<ViUInt16>(destination, kLibraryMakerId);
    case VI_ATTR_RSRC_IMPL_VERSION:
        return PutAttribute<ViVersion>(destination, PackedVersion());
    case VI_ATTR_RSRC_SPEC_VERSION:
        return PutAttribute<ViVersion>(destination, VI_SPEC_VERSION);
    default:
        return VI_ERROR_NSUP_ATTR;
    }
}
