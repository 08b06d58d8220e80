// The Windows binding of the instrument VISA library: QXVISA64.dll is linked, not loaded. Its
// eight functions are imported by ordinal only (the VISA standard's numbers), under names of our
// own, because this library exports the same VISA names itself. The loader resolves them when
// the library is loaded, so the table is always bound.
#include "scpi_gen/Driver/InstrumentVisaLibrary.h"

extern "C" {
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viOpenDefaultRM(ViPSession vi);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viOpen(ViSession sesn, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout,
                                                         ViPSession vi);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viClose(ViObject vi);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viGetAttribute(ViObject vi, ViAttr attrName, void* attrValue);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viSetAttribute(ViObject vi, ViAttr attrName, ViAttrState attrValue);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viRead(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viWrite(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt);
__declspec(dllimport) ViStatus QRG_VI_FUNC qxvisa_viClear(ViSession vi);
}

const InstrumentVisa& InstrumentVisaLibrary()
{
    static const InstrumentVisa visa{&qxvisa_viOpenDefaultRM, &qxvisa_viOpen,  &qxvisa_viClose, &qxvisa_viGetAttribute,
                                     &qxvisa_viSetAttribute,  &qxvisa_viRead, &qxvisa_viWrite, &qxvisa_viClear};
    return visa;
}
