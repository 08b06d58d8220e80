// The exported VISA functions that do no work, expanded from the export table.
#include "include/qrgvisa.h"

#define QRG_WORKING(name, ordinal)
#define QRG_RM(name, ordinal, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_SYSTEM_ERROR; }
#define QRG_PEEK(name, ordinal, params) \
    void QRG_VI_FUNC name params {}
#define QRG_NIMPL(name, ordinal, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_NIMPL_OPER; }
#define QRG_NIMPLV(name, ordinal, params) \
    ViStatus QRG_VI_FUNCC name params { return VI_ERROR_NIMPL_OPER; }

extern "C" {
#include "api/VisaExports.h"
}
