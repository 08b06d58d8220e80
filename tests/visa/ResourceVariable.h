#pragma once
// Sets and clears QRG_RESOURCES, the list viFindRsrc searches, on every platform.
#include <cstdlib>
#include <string>

inline void SetResourceList(const std::string& list)
{
#if defined(_WIN32)
    _putenv_s("QRG_RESOURCES", list.c_str());  // an empty value removes the variable
#else
    if (list.empty()) {
        unsetenv("QRG_RESOURCES");
    } else {
        setenv("QRG_RESOURCES", list.c_str(), 1);
    }
#endif
}
