#pragma once
// A resource-manager session (viOpenDefaultRM): the owner of the sessions and find lists opened
// through it. Its attributes are the library's identity and its lock state; all are read-only.
#include "visa/ObjectRegistry.h"

class CManagerSession : public CVisaObject {
public:
    static ViStatus GetAttribute(ViAttr attribute, void* destination);
    static ViStatus SetAttribute(ViAttr attribute);
};
