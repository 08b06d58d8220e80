#pragma once
// The locks of the resources that the process's sessions have open, one for each resource.
// Sessions share a resource, and so its lock, when their names have the same canonical form
// (CResourceName::Expanded) compared without regard to case: host names and the LAN device name
// are not case-sensitive either. Names are compared, not addresses: "localhost" and
// "127.0.0.1" are two resources, as in any VISA library. A lock lives while a session to its
// resource is open.
#include <memory>

#include "visa/ResourceLock.h"
#include "visa/ResourceName.h"

std::shared_ptr<CResourceLock> ResourceLockOf(const CResourceName& name);
