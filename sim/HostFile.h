#pragma once
// Reading a file of the host (a profile, a file given to the instrument, a script) whole, with
// the reason when it cannot be read.
#include <string>

namespace qxsim {

// The file's bytes into bytes; an empty text, or why it cannot be read ("No such file or
// directory", "it is a directory").
std::string ReadHostFile(const std::string& path, std::string& bytes);

}  // namespace qxsim
