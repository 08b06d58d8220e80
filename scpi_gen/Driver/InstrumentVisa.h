#pragma once
// The seam to the instrument VISA library: the eight functions the link uses, with the VISA
// standard's signatures. The product binds them to the library loaded at run time; tests bind
// them to scripted fakes. Nothing else of the link calls into that library.
#include "include/qrgvisa.h"

struct InstrumentVisa {
    ViStatus(QRG_VI_FUNC* OpenDefaultRM)(ViPSession vi) = nullptr;
    ViStatus(QRG_VI_FUNC* Open)(ViSession sesn, ViConstRsrc name, ViAccessMode mode, ViUInt32 timeout, ViPSession vi) = nullptr;
    ViStatus(QRG_VI_FUNC* Close)(ViObject vi) = nullptr;
    ViStatus(QRG_VI_FUNC* GetAttribute)(ViObject vi, ViAttr attrName, void* attrValue) = nullptr;
    ViStatus(QRG_VI_FUNC* SetAttribute)(ViObject vi, ViAttr attrName, ViAttrState attrValue) = nullptr;
    ViStatus(QRG_VI_FUNC* Read)(ViSession vi, ViPBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) = nullptr;
    ViStatus(QRG_VI_FUNC* Write)(ViSession vi, ViConstBuf buf, ViUInt32 cnt, ViPUInt32 retCnt) = nullptr;
    ViStatus(QRG_VI_FUNC* Clear)(ViSession vi) = nullptr;

    // All eight are bound; a partly bound table is never called.
    bool IsBound() const
    {
        return OpenDefaultRM != nullptr && Open != nullptr && Close != nullptr && GetAttribute != nullptr &&
               SetAttribute != nullptr && Read != nullptr && Write != nullptr && Clear != nullptr;
    }
};

// The table of a library written as a class whose static functions carry the eight names (the
// scripted fakes of the tests and benchmarks).
template <typename Library>
InstrumentVisa BindInstrumentVisa()
{
    InstrumentVisa visa;
    visa.OpenDefaultRM = &Library::OpenDefaultRM;
    visa.Open = &Library::Open;
    visa.Close = &Library::Close;
    visa.GetAttribute = &Library::GetAttribute;
    visa.SetAttribute = &Library::SetAttribute;
    visa.Read = &Library::Read;
    visa.Write = &Library::Write;
    visa.Clear = &Library::Clear;
    return visa;
}
