// The exported VISA functions of the flavour that do no work of their own, expanded from its
// export table.
#include "include/qrgvisa.h"

#define QRG_WORKING(name, ordinal)
#define QRG_NSUP(name, ordinal, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_NSUP_OPER; }
#define QRG_PEEK(name, ordinal, params) \
    void QRG_VI_FUNC name params {}
#define QRG_NIMPL(name, ordinal, params) \
    ViStatus QRG_VI_FUNC name params { return VI_ERROR_NIMPL_OPER; }

extern "C" {
#include "visa/VisaExports.h"
}
