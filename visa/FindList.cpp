#include "visa/FindList.h"

#include "visa/AttributeValue.h"

ViStatus CFindList::Next(ViChar* desc)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_next == m_names.size()) {
        return VI_ERROR_RSRC_NFOUND;
    }
    return PutAttributeText(desc, m_names[m_next++]);
}
