/*
 * Reads a host file whole into a string, checking for a directory first and giving the system's
 * error text when opening fails.
 */
#include "sim/HostFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qxsim {

std::string ReadHostFile(const std::string& path, std::string& bytes)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return "it is a directory";
    }
    // errno is cleared first so that a failed open that sets no system error falls back to the
    // generic reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return errno != 0 ? std::strerror(errno) : "it cannot be opened";
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return "it cannot be read";
    }
    bytes = text.str();
    return {};
}

}  // namespace qxsim
