#pragma once
// What viFindRsrc found, for viFindNext to hand out one by one.
#include <mutex>
#include <string>
#include <vector>

#include "visa/ObjectRegistry.h"

class CFindList : public CVisaObject {
public:
    explicit CFindList(std::vector<std::string> names) : m_names(std::move(names)) {}

    // The next name into desc (VI_FIND_BUFLEN characters); VI_ERROR_RSRC_NFOUND once all were
    // handed out.
    ViStatus Next(ViChar* desc);

private:
    std::mutex m_lock;
    std::vector<std::string> m_names;
    std::size_t m_next = 0;
};
