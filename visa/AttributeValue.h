#pragma once
// Writing an attribute's value where viGetAttribute was told to: a number of the attribute's own
// type, or text into a buffer of VI_FIND_BUFLEN characters.
#include <cstring>
#include <string>

#include "include/visa.h"

template <typename T>
ViStatus PutAttribute(void* destination, T value)
{
    std::memcpy(destination, &value, sizeof value);
    return VI_SUCCESS;
}

inline ViStatus PutAttributeText(void* destination, const std::string& text)
{
    const std::size_t length = text.size() < VI_FIND_BUFLEN ? text.size() : VI_FIND_BUFLEN - 1;
    std::memcpy(destination, text.data(), length);
    static_cast<char*>(destination)[length] = '\0';
    return VI_SUCCESS;
}

// VI_TRUE and VI_FALSE; VI_ERROR_NSUP_ATTR_STATE for anything else.
inline ViStatus TakeBoolean(ViAttrState value, ViBoolean& into)
{
    if (value != VI_TRUE && value != VI_FALSE) {
        return VI_ERROR_NSUP_ATTR_STATE;
    }
    into = static_cast<ViBoolean>(value);
    return VI_SUCCESS;
}
