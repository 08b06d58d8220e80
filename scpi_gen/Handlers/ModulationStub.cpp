// The amplitude-modulation commands and PULM:MODE are part of the command tree, so that they are
// recognised, but the generator does not carry them out: every use is an undefined header.
#include "scpi_gen/Handlers/Handlers.h"

int HandleModulationStub(std::vector<ParamValue>&, bool, CGenericDevice&, ErrorInfo&)
{
    return -113;
}
