// The exported VISA functions that do no work, expanded from one column of the export table:
// libqrgscpi's, or the full flavour's when QRG_FLAVOUR_STUBS is defined (visa/ builds this file
// so).
#include "include/qrgvisa.h"

#ifdef QRG_FLAVOUR_STUBS
#define QRG_KIND(scpi, flavour) flavour
#else
#define QRG_KIND(scpi, flavour) scpi
#endif

#define QRG_STUB_WORKING(name, params)
#define QRG_STUB_RM(name, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_SYSTEM_ERROR; }
#define QRG_STUB_NSUP(name, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_NSUP_OPER; }
#define QRG_STUB_PEEK(name, params) \
    void QRG_VI_FUNC name params {}
#define QRG_STUB_NIMPL(name, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_NIMPL_OPER; }
#define QRG_STUB_NIMPLV(name, params) \
    ViStatus QRG_VI_FUNCC name params { return VI_ERROR_NIMPL_OPER; }

// Two steps, so that the kind is expanded before it is pasted.
#define QRG_STUB(kind, name, params) QRG_STUB_OF(kind, name, params)
#define QRG_STUB_OF(kind, name, params) QRG_STUB_##kind(name, params)
#define QRG_EXPORT(name, ordinal, scpi, flavour, params) \
    QRG_STUB(QRG_KIND(scpi, flavour), name, params)

extern "C" {
#include "api/VisaExports.h"
}
