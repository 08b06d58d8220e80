// UNIT:POWer: the unit of power answers (DBM or W). Powers are always set in dBm and nothing
// reaches the instrument.
#include "scpi_gen/Device.h"
#include "scpi_gen/Handlers/ChoiceAnswer.h"
#include "scpi_gen/Handlers/ChoiceParameter.h"
#include "scpi_gen/Handlers/Handlers.h"

int HandleUnitPower(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device, ErrorInfo&)
{
    GeneratorSettings& s = AsDevice(device).Generator().Settings();
    if (isQuery)
        return WriteNodeChoice(device, HandleUnitPower, s.powerUnit);
    const std::int32_t choice = ChoiceOf(params);
    if (choice < 0)
        return kMissingParameter;
    s.powerUnit = choice;
    return 0;
}
