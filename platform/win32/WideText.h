#pragma once
// UTF-8 text to and from the wide characters of the Windows API.
#include <string>

namespace qrg {

std::wstring Widen(const std::string& text);
std::string Narrow(const std::wstring& wide);

}  // namespace qrg
