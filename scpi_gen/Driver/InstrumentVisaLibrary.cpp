#include "scpi_gen/Driver/InstrumentVisaLibrary.h"

#include <string>

#include "platform/DynamicLibrary.h"

namespace {

constexpr const char* kFileName = "libqxvisa.so";

struct LoadedLibrary {
    qrg::CDynamicLibrary library;
    InstrumentVisa visa;

    LoadedLibrary()
    {
        const std::string beside = qrg::ModuleDirectory(this);
        bool opened = !beside.empty() && library.Open(beside + "/" + kFileName);
        if (!opened) {
            opened = library.Open(kFileName);
        }
        if (opened) {
            visa.OpenDefaultRM = library.Function<decltype(visa.OpenDefaultRM)>("viOpenDefaultRM");
            visa.Open = library.Function<decltype(visa.Open)>("viOpen");
            visa.Close = library.Function<decltype(visa.Close)>("viClose");
            visa.GetAttribute = library.Function<decltype(visa.GetAttribute)>("viGetAttribute");
            visa.SetAttribute = library.Function<decltype(visa.SetAttribute)>("viSetAttribute");
            visa.Read = library.Function<decltype(visa.Read)>("viRead");
            visa.Write = library.Function<decltype(visa.Write)>("viWrite");
            visa.Clear = library.Function<decltype(visa.Clear)>("viClear");
        }
    }
};

}  // namespace

const InstrumentVisa& InstrumentVisaLibrary()
{
    static const LoadedLibrary loaded;
    return loaded.visa;
}
