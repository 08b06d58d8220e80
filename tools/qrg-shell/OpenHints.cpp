#include "tools/qrg-shell/OpenHints.h"

#include <fstream>
#include <regex>

#include "platform/DynamicLibrary.h"
#include "tools/AsciiCase.h"
#include "tools/qrg-shell/Options.h"

namespace {

constexpr const char kTag[] = "::QRG";
constexpr const char kInstrumentLayer[] = QRG_QXVISA_FILE_NAME;  // the name the library loads

constexpr std::size_t kTagLength = sizeof kTag - 1;

// The same host as a SOCKET resource, which is what the generator is.
std::string InstrHint(const std::string& resource)
{
    // TCPIP[board]::host[::LAN device name]::INSTR, with or without the tag; a device name of
    // digits is taken for the port.
    static const std::regex instrName(R"(TCPIP(\d*)::([^:]+|\[[^\]]*\])(?:::([^:]+))?::INSTR)", std::regex::icase);
    const std::string upper = UpperAscii(resource);
    const bool tagged = upper.size() >= kTagLength && upper.compare(upper.size() - kTagLength, kTagLength, kTag) == 0;
    const std::string name = resource.substr(0, resource.size() - (tagged ? kTagLength : 0));
    std::smatch match;
    if (!std::regex_match(name, match, instrName)) {
        return {};
    }
    const std::string device = match[3].str();
    const bool port = !device.empty() && device.find_first_not_of("0123456789") == std::string::npos;
    const std::string hint = "the generator is a SOCKET resource, not an INSTR one: TCPIP" + match[1].str() + "::" +
                             match[2].str() + "::" + (port ? device : "PORT") + "::SOCKET" + kTag;
    return port ? hint : hint + ", PORT being the generator's port";
}

// A name the library did not take: a tag in lower case, an INSTR name, or (noTag) a name
// without the tag.
std::string NameHint(const std::string& resource, bool noTag)
{
    const std::size_t tag = UpperAscii(resource).find(kTag);
    if (tag != std::string::npos && resource.compare(tag, kTagLength, kTag) != 0) {
        return "the tag is upper case: " + resource.substr(0, tag) + kTag + resource.substr(tag + kTagLength);
    }
    const std::string instr = InstrHint(resource);
    if (!instr.empty() || !noTag) {
        return instr;
    }
    return "the name needs the tag ::QRG at its end, which selects this library (qx-sim prints the name without it): " +
           resource + kTag;
}

std::string LayerHint(const std::string& libraryFolder)
{
    if (libraryFolder.empty()) {
        return {};
    }
    for (const char* folder : {"/", "/../lib/"}) {
        if (std::ifstream(libraryFolder + folder + kInstrumentLayer).is_open()) {
            return {};
        }
    }
    return std::string("the instrument layer ") + kInstrumentLayer + " is missing: it must lie in " + libraryFolder +
           ", beside the library (cmake --install puts both there)";
}

}  // namespace

std::string OpenHint(const std::string& resource, ViStatus status, const std::string& libraryFolder)
{
    switch (status) {
    case VI_ERROR_INV_OBJECT:
    case VI_ERROR_INV_RSRC_NAME:
        return NameHint(resource, status == VI_ERROR_INV_OBJECT);
    case VI_ERROR_SYSTEM_ERROR:
        return LayerHint(libraryFolder);
    case VI_ERROR_RSRC_NFOUND:
        return "no instrument answered at that address, or it refused the start-up: is the generator (or qx-sim) running there, and is the "
               "port right?";
    case VI_ERROR_TMO:
        return "the open did not end within the " + std::to_string(kShellOpenLimitMs / 1000) +
               " s the shell gives it: is the host reachable, is the generator (or qx-sim) running there on that "
               "port, and does it answer promptly (a slow link, or a generator busy elsewhere)?";
    default:
        return {};
    }
}

std::string ProductLibraryFolder()
{
    // The library is linked to the shell, so the loader hands back the one already loaded. (On
    // Windows the address of viOpen in the shell's own code would be its import stub.)
    qrg::CDynamicLibrary library;
    return library.Open(QRG_LIBRARY_FILE_NAME) ? qrg::ModuleDirectory(library.Symbol("viOpen")) : std::string();
}
