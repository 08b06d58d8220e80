#pragma once
// The attributes every object of the flavour answers alike: who made the library, its version
// and the version of the VISA standard it follows. All are read-only.
#include "include/visa.h"

constexpr const char* kLibraryMaker = "qrgvisa";
constexpr ViUInt16 kLibraryMakerId = 0;

// VI_ATTR_RSRC_MANF_NAME, VI_ATTR_RSRC_MANF_ID, VI_ATTR_RSRC_IMPL_VERSION (the library's version
// packed as VISA packs versions), VI_ATTR_RSRC_SPEC_VERSION; VI_ERROR_NSUP_ATTR for any other.
ViStatus GetIdentityAttribute(ViAttr attribute, void* destination);
