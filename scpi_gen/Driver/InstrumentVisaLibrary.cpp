#include "scpi_gen/Driver/InstrumentVisaLibrary.h"

#include <string>

#include "platform/DynamicLibrary.h"
#include "platform/Immortal.h"

namespace {

constexpr const char* kFileName = QRG_QXVISA_FILE_NAME;  // libqxvisa.so.0

struct LoadedLibrary {
    qrg::CDynamicLibrary library;
    InstrumentVisa visa;

    // Beside the code that loads it (the product library), then in the lib folder next to the
    // bin folder of a program that has the code built in, then wherever the loader looks.
    bool OpenFirst()
    {
        const std::string here = qrg::ModuleDirectory(this);
        if (!here.empty()) {
            for (const char* folder : {"/", "/../lib/"}) {
                if (library.Open(here + folder + kFileName)) {
                    return true;
                }
            }
        }
        return library.Open(kFileName);
    }

    LoadedLibrary()
    {
        if (OpenFirst()) {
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
    // Loaded for the rest of the process: sessions left open at exit go on calling it while the
    // static objects are destroyed.
    static qrg::CImmortal<LoadedLibrary> loaded;
    return loaded.Get().visa;
}
