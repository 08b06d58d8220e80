#include "tools/qrg-shell/OpenHints.h"

#include <dlfcn.h>
#include <unistd.h>

#include "platform/DynamicLibrary.h"
#include "tools/AsciiCase.h"
#include "tools/qrg-shell/Options.h"

namespace {

constexpr const char kTag[] = "::QRG";
constexpr const char kInstrumentLayer[] = QRG_QXVISA_FILE_NAME;  // the name the library loads

std::string TagHint(const std::string& resource)
{
    const std::size_t tag = UpperAscii(resource).find(kTag);
    if (tag == std::string::npos) {
        return "the name needs the tag ::QRG at its end, which selects this library (qx-sim prints the name "
               "without it): " + resource + kTag;
    }
    if (resource.compare(tag, sizeof kTag - 1, kTag) != 0) {
        return "the tag is upper case: " + resource.substr(0, tag) + kTag + resource.substr(tag + sizeof kTag - 1);
    }
    return {};
}

std::string LayerHint(const std::string& libraryFolder)
{
    if (libraryFolder.empty()) {
        return {};
    }
    for (const char* folder : {"/", "/../lib/"}) {
        if (::access((libraryFolder + folder + kInstrumentLayer).c_str(), F_OK) == 0) {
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
        return TagHint(resource);
    case VI_ERROR_SYSTEM_ERROR:
        return LayerHint(libraryFolder);
    case VI_ERROR_RSRC_NFOUND:
        return "no instrument answered at that address: is the generator (or qx-sim) running there, and is the "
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
    // The shell does not define viOpen itself, so the lookup finds the library's.
    return qrg::ModuleDirectory(::dlsym(RTLD_DEFAULT, "viOpen"));
}
