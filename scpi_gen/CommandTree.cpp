#include "scpi_gen/CommandTree.h"

#include <cstddef>

#include "scpi_gen/Handlers/Handlers.h"
#include "scpi_gen/Handlers/PowerLevel.h"

namespace {

const UnitItem kHzUnits[] = {{"hz", 1.0}, {"khz", 1.0e3}, {"mhz", 1.0e6}, {"ghz", 1.0e9}};
const UnitItem kSecondUnits[] = {{"s", 1.0}, {"ms", 1.0e-3}, {"us", 1.0e-6}, {"ns", 1.0e-9}};
// A power level: dBm, or watts, which the power handlers turn into dBm (PowerLevel.h).
const UnitItem kPowerUnits[] = {{"dbm", 1.0}, {"w", 1.0, kWattUnit}, {"mw", 1.0e-3, kWattUnit},
                                {"uw", 1.0e-6, kWattUnit}, {"nw", 1.0e-9, kWattUnit}};
const UnitItem kDbUnits[] = {{"db", 1.0}};

const ChoiceItem kMinMaxDefault[] = {{"minimum", 0, 3}, {"maximum", 0, 3}, {"default", 0, 3}};
const ChoiceItem kOffOnN0N1[] = {{"off", -1, -1}, {"on", -1, -1}, {"0", -1, -1}, {"1", -1, -1}};
const ChoiceItem kDbmW[] = {{"dbm", 0, -1}, {"w", 0, -1}};
const ChoiceItem kImmediateExternalBus[] = {{"immediate", -1, 3}, {"external", -1, 3}, {"bus", -1, -1}};
const ChoiceItem kPositiveNegative[] = {{"positive", -1, 3}, {"negative", -1, 3}};
const ChoiceItem kCwFixedSweepList[] = {{"cw", -1, -1}, {"fixed", -1, 3}, {"sweep", -1, 3}, {"list", -1, -1}};
const ChoiceItem kLinearLogarithmic[] = {{"linear", -1, 3}, {"logarithmic", -1, 3}};
const ChoiceItem kInternalExternal[] = {{"internal", -1, 3}, {"external", -1, 3}};
const ChoiceItem kPointSweepAuxiliaryPulseStepInput[] = {{"point", -1, 4}, {"sweep", -1, 3}, {"auxiliary", -1, 3}, {"pulse", -1, 4}, {"step", -1, -1}, {"input", -1, 3}};
const ChoiceItem kAutoManual[] = {{"auto", -1, -1}, {"manual", -1, 3}};
const ChoiceItem kDistortionVswrOptimalSaving[] = {{"distortion", -1, 4}, {"vswr", -1, -1}, {"optimal", -1, 3}, {"saving", -1, 3}};
const ChoiceItem kNormalInverted[] = {{"normal", -1, 4}, {"inverted", -1, 3}};
const ChoiceItem kFixedList[] = {{"fixed", -1, 3}, {"list", -1, -1}};
const ChoiceItem kAcDcGround[] = {{"ac", -1, -1}, {"dc", -1, -1}, {"ground", -1, 3}};
const ChoiceItem kFrunSquarePtrain[] = {{"frun", -1, -1}, {"square", -1, 3}, {"ptrain", -1, 3}};

const ParameterSpec kChoiceOffOnN0N1Flags1[] = {{SPEC_CHOICE, kOffOnN0N1, 4, nullptr, 0, 1}};
const ParameterSpec kChoiceDbmWFlags1[] = {{SPEC_CHOICE, kDbmW, 2, nullptr, 0, 1}};
const ParameterSpec kNumberHzFlags3[] = {{SPEC_NUMBER, kMinMaxDefault, 3, kHzUnits, 4, 3}};
const ParameterSpec kNumberPowerFlags3[] = {{SPEC_NUMBER, kMinMaxDefault, 3, kPowerUnits, 5, 3}};
const ParameterSpec kNumberNoUnitFlags3[] = {{SPEC_NUMBER, kMinMaxDefault, 3, nullptr, 0, 3}};
const ParameterSpec kChoiceImmediateExternalBusFlags1[] = {{SPEC_CHOICE, kImmediateExternalBus, 3, nullptr, 0, 1}};
const ParameterSpec kChoicePositiveNegativeFlags1[] = {{SPEC_CHOICE, kPositiveNegative, 2, nullptr, 0, 1}};
const ParameterSpec kChoiceCwFixedSweepListFlags1[] = {{SPEC_CHOICE, kCwFixedSweepList, 4, nullptr, 0, 1}};
const ParameterSpec kChoiceOffOnN0N1Flags5[] = {{SPEC_CHOICE, kOffOnN0N1, 4, nullptr, 0, 5}};
const ParameterSpec kNumberDbFlags3[] = {{SPEC_NUMBER, kMinMaxDefault, 3, kDbUnits, 1, 3}};
const ParameterSpec kNumberSecondFlags3[] = {{SPEC_NUMBER, kMinMaxDefault, 3, kSecondUnits, 4, 3}};
const ParameterSpec kChoiceLinearLogarithmicFlags3[] = {{SPEC_CHOICE, kLinearLogarithmic, 2, nullptr, 0, 3}};
const ParameterSpec kChoiceInternalExternalFlags1[] = {{SPEC_CHOICE, kInternalExternal, 2, nullptr, 0, 1}};
const ParameterSpec kListHzFlags1[] = {{SPEC_LIST, nullptr, 0, kHzUnits, 4, 1}};
const ParameterSpec kListPowerFlags1[] = {{SPEC_LIST, nullptr, 0, kPowerUnits, 5, 1}};
const ParameterSpec kChoicePointSweepAuxiliaryPulseStepInputFlags1[] = {{SPEC_CHOICE, kPointSweepAuxiliaryPulseStepInput, 6, nullptr, 0, 1}};
const ParameterSpec kChoiceAutoManualFlags3[] = {{SPEC_CHOICE, kAutoManual, 2, nullptr, 0, 3}};
const ParameterSpec kNumberNoUnitFlags1[] = {{SPEC_NUMBER, kMinMaxDefault, 3, nullptr, 0, 1}};
const ParameterSpec kChoiceDistortionVswrOptimalSavingFlags3[] = {{SPEC_CHOICE, kDistortionVswrOptimalSaving, 4, nullptr, 0, 3}};
const ParameterSpec kNumberNoUnitFlags10[] = {{SPEC_NUMBER, kMinMaxDefault, 3, nullptr, 0, 10}};
const ParameterSpec kChoiceNormalInvertedFlags1[] = {{SPEC_CHOICE, kNormalInverted, 2, nullptr, 0, 1}};
const ParameterSpec kChoiceFixedListFlags1[] = {{SPEC_CHOICE, kFixedList, 2, nullptr, 0, 1}};
const ParameterSpec kChoiceAcDcGroundFlags1[] = {{SPEC_CHOICE, kAcDcGround, 3, nullptr, 0, 1}};
const ParameterSpec kChoiceFrunSquarePtrainFlags1[] = {{SPEC_CHOICE, kFrunSquarePtrain, 3, nullptr, 0, 1}};
const ParameterSpec kListSecondFlags3[] = {{SPEC_LIST, nullptr, 0, kSecondUnits, 4, 3}};
const ParameterSpec kListNoUnitFlags3[] = {{SPEC_LIST, nullptr, 0, nullptr, 0, 3}};

const CommandNode kLevel0[] = {
    {"system", 4, 0, 0, 0, 1, nullptr, {3, nullptr, 0}},
    {"trigger", 4, 0, 1, 0, 1, HandleTrigger, {2, nullptr, 0}},
    {"unit", -1, 0, 2, 0, 1, nullptr, {3, nullptr, 0}},
    {"source", 4, 0, 3, 1, 1, nullptr, {3, nullptr, 0}},
    {"initiate", 4, 0, 4, 0, 1, HandleInitiate, {2, nullptr, 0}},
    {"abort", 4, 0, 5, 0, 1, HandleAbort, {2, nullptr, 0}},
    {"output", 4, 0, 6, 0, 1, HandleOutputState, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"idn", -1, 0, -1, 0, 1, HandleIdn, {1, nullptr, 0}},
    {"stb", -1, 0, -1, 0, 1, HandleStb, {1, nullptr, 0}},
    {"esr", -1, 0, -1, 0, 1, HandleEsr, {1, nullptr, 0}},
    {"rst", -1, 0, -1, 0, 1, HandleRst, {2, nullptr, 0}},
    {"cls", -1, 0, -1, 0, 1, HandleCls, {2, nullptr, 0}},
    {"opc", -1, 0, -1, 0, 1, HandleOpc, {ACCESS_QUERY | ACCESS_SET_STANDARD, nullptr, 0}},
    // The IEEE 488.2 common commands the instrument lacks, in the standard answer form only.
    {"ese", -1, 0, -1, 0, 1, HandleEse, {ACCESS_QUERY_STANDARD | ACCESS_SET_STANDARD, kNumberNoUnitFlags1, 1}},
    {"sre", -1, 0, -1, 0, 1, HandleSre, {ACCESS_QUERY_STANDARD | ACCESS_SET_STANDARD, kNumberNoUnitFlags1, 1}},
    {"wai", -1, 0, -1, 0, 1, HandleWai, {ACCESS_SET_STANDARD, nullptr, 0}},
    {"tst", -1, 0, -1, 0, 1, HandleTst, {ACCESS_QUERY_STANDARD, nullptr, 0}},
    {"trg", -1, 0, -1, 0, 1, HandleTrg, {ACCESS_SET_STANDARD, nullptr, 0}},
};

const CommandNode kLevel1[] = {
    {"error", 3, 0, 0, 0, 1, HandleSystemErrorNext, {1, nullptr, 0}},
    {"version", 4, 0, 1, 0, 1, HandleSystemVersion, {1, nullptr, 0}},
    {"sequence", 3, 1, 2, 1, 1, HandleTrigger, {2, nullptr, 0}},
    {"power", 3, 2, 3, 0, 1, HandleUnitPower, {3, kChoiceDbmWFlags1, 1}},
    {"frequency", 4, 3, 4, 0, 1, HandleFrequencyCw, {3, kNumberHzFlags3, 1}},
    {"power", 3, 3, 5, 0, 1, HandlePowerLevel, {3, kNumberPowerFlags3, 1}},
    {"sweep", 3, 3, 6, 0, 1, nullptr, {3, nullptr, 0}},
    {"roscillator", 4, 3, 7, 0, 1, nullptr, {3, nullptr, 0}},
    {"list", -1, 3, 8, 0, 1, nullptr, {3, nullptr, 0}},
    {"modulation", 3, 3, 9, 1, 1, nullptr, {3, nullptr, 0}},
    {"continuous", 4, 4, 11, 0, 1, HandleInitiateContinuous, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"state", 4, 6, 12, 1, 1, HandleOutputState, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"immediate", 3, 4, 13, 1, 1, HandleInitiate, {2, nullptr, 0}},
    {"auxiliary", 3, 1, 14, 0, 1, HandleAuxEnable, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"phase", 4, 3, 15, 0, 1, HandlePhase, {3, kNumberNoUnitFlags3, 1}},
};

const CommandNode kLevel2[] = {
    {"immediate", 3, 2, 0, 1, 1, HandleTrigger, {2, nullptr, 0}},
    {"source", 4, 2, 1, 0, 1, HandleTriggerSource, {3, kChoiceImmediateExternalBusFlags1, 1}},
    {"slope", 4, 2, 2, 0, 1, HandleTriggerSlope, {3, kChoicePositiveNegativeFlags1, 1}},
    {"cw", -1, 4, 3, 1, 1, HandleFrequencyCw, {3, kNumberHzFlags3, 1}},
    {"fixed", 3, 4, 4, 1, 1, HandleFrequencyCw, {3, kNumberHzFlags3, 1}},
    {"mode", -1, 4, 5, 0, 1, HandleFrequencyMode, {3, kChoiceCwFixedSweepListFlags1, 1}},
    {"start", 4, 4, 6, 0, 1, HandleFrequencyStart, {3, kNumberHzFlags3, 1}},
    {"stop", -1, 4, 7, 0, 1, HandleFrequencyStop, {3, kNumberHzFlags3, 1}},
    {"center", 4, 4, 8, 0, 1, HandleFrequencyCenter, {3, kNumberHzFlags3, 1}},
    {"span", -1, 4, 9, 0, 1, HandleFrequencySpan, {3, kNumberHzFlags3, 1}},
    {"alc", -1, 5, 10, 0, 1, HandlePowerAlc, {3, kChoiceOffOnN0N1Flags5, 1}},
    {"level", 3, 5, 11, 1, 1, HandlePowerLevel, {3, kNumberPowerFlags3, 1}},
    {"attenuation", 3, 5, 12, 0, 1, HandlePowerAttenuation, {3, kNumberDbFlags3, 1}},
    {"mode", -1, 5, 13, 0, 1, HandlePowerMode, {3, kChoiceCwFixedSweepListFlags1, 1}},
    {"start", 4, 5, 14, 0, 1, HandlePowerStart, {3, kNumberPowerFlags3, 1}},
    {"stop", -1, 5, 15, 0, 1, HandlePowerStop, {3, kNumberPowerFlags3, 1}},
    {"center", 4, 5, 16, 0, 1, HandlePowerCenter, {3, kNumberPowerFlags3, 1}},
    {"span", -1, 5, 17, 0, 1, HandlePowerSpan, {3, kNumberDbFlags3, 1}},
    {"dwell", 4, 6, 18, 0, 1, HandleSweepDwell, {3, kNumberSecondFlags3, 1}},
    {"step", -1, 6, 19, 0, 1, HandleSweepStep, {3, kNumberNoUnitFlags3, 1}},
    {"points", 4, 6, 20, 0, 1, HandleSweepPoints, {3, kNumberNoUnitFlags3, 1}},
    {"spacing", 4, 6, 21, 0, 1, HandleSweepSpacing, {3, kChoiceLinearLogarithmicFlags3, 1}},
    {"external", 3, 7, 22, 0, 1, nullptr, {3, nullptr, 0}},
    {"source", 4, 7, 23, 0, 1, HandleRoscSource, {3, kChoiceInternalExternalFlags1, 1}},
    {"dwell", 4, 8, 24, 0, 1, HandleListDwell, {3, kNumberSecondFlags3, 1}},
    {"frequency", 4, 8, 25, 0, 1, HandleListFrequency, {3, kListHzFlags1, 1}},
    {"power", 3, 8, 26, 0, 1, HandleListPower, {3, kListPowerFlags1, 1}},
    {"all", -1, 11, 27, 1, 1, HandleInitiateContinuous, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"next", -1, 0, 28, 1, 1, HandleSystemErrorNext, {1, nullptr, 0}},
    {"output", 4, 14, 29, 1, 1, HandleAuxEnable, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"interval", 3, 14, 30, 0, 1, HandleAuxInterval, {3, kChoicePointSweepAuxiliaryPulseStepInputFlags1, 1}},
    {"opolarity", 4, 14, 31, 0, 1, HandleAuxPolarity, {3, kChoicePositiveNegativeFlags1, 1}},
    {"mode", -1, 8, 32, 0, 1, HandleListMode, {3, kChoiceAutoManualFlags3, 1}},
    {"internal", 3, 9, 33, 0, 1, nullptr, {3, nullptr, 0}},
    {"pulse", 4, 14, 34, 0, 1, nullptr, {3, nullptr, 0}},
    {"duration", 3, 14, 35, 0, 1, HandleAuxDuration, {3, kNumberSecondFlags3, 1}},
    {"all", -1, 13, 36, 1, 1, HandleInitiate, {2, nullptr, 0}},
    {"control", 4, 5, 37, 0, 1, HandlePowerControl, {3, kChoiceInternalExternalFlags1, 1}},
    {"adjust", 3, 15, 38, 1, 1, HandlePhase, {3, kNumberNoUnitFlags3, 1}},
    {"pulm", -1, 9, 39, 0, 1, nullptr, {3, nullptr, 0}},
    {"am", -1, 9, 40, 0, 1, HandleModulationStub, {2, kNumberNoUnitFlags1, 1}},
    {"count", 4, 0, 41, 0, 1, HandleSystemErrorCount, {1, nullptr, 0}},
    // SYSTem:ERRor:ALL?, of the standard answer form only.
    {"all", -1, 0, 42, 0, 1, HandleSystemErrorAll, {ACCESS_QUERY_STANDARD, nullptr, 0}},
};

const CommandNode kLevel3[] = {
    {"state", 4, 10, 0, 1, 1, HandlePowerAlc, {3, kChoiceOffOnN0N1Flags5, 1}},
    {"immediate", 3, 11, 1, 1, 1, HandlePowerLevel, {3, kNumberPowerFlags3, 1}},
    {"auto", -1, 12, 2, 0, 1, HandlePowerAttenuationAuto, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"mode", -1, 12, 3, 0, 1, HandlePowerAttenuationMode, {3, kChoiceDistortionVswrOptimalSavingFlags3, 1}},
    {"frequency", 4, 22, 4, 0, 1, HandleRoscExternalFrequency, {3, kNumberHzFlags3, 1}},
    {"points", 4, 24, 5, 0, 1, HandleListDwellPoints, {1, kNumberNoUnitFlags10, 1}},
    {"points", 4, 25, 6, 0, 1, HandleListFrequencyPoints, {1, kNumberNoUnitFlags10, 1}},
    {"points", 4, 26, 7, 0, 1, HandleListPowerPoints, {1, kNumberNoUnitFlags10, 1}},
    {"enable", 4, 29, 8, 1, 1, HandleAuxEnable, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"period", 3, 34, 9, 0, 1, HandleAuxPulsePeriod, {3, kNumberSecondFlags3, 1}},
    {"width", 4, 34, 10, 0, 1, HandleAuxPulseWidth, {3, kNumberSecondFlags3, 1}},
    {"internal", 3, 39, 11, 0, 1, nullptr, {3, nullptr, 0}},
    {"polarity", 3, 39, 12, 0, 1, HandlePulmPolarity, {3, kChoiceNormalInvertedFlags1, 1}},
    {"state", 4, 39, 13, 0, 1, HandlePulmState, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"depth", 4, 40, 14, 1, 1, HandleModulationStub, {2, kNumberNoUnitFlags1, 1}},
    {"external", 3, 40, 15, 0, 1, nullptr, {3, nullptr, 0}},
    {"internal", 3, 40, 16, 0, 1, nullptr, {3, nullptr, 0}},
    {"source", 4, 40, 17, 0, 1, HandleModulationStub, {3, kChoiceInternalExternalFlags1, 1}},
    {"state", 4, 40, 18, 0, 1, HandleModulationStub, {3, kChoiceOffOnN0N1Flags1, 1}},
    {"source", 4, 39, 19, 0, 1, HandlePulmSource, {3, kChoiceInternalExternalFlags1, 1}},
    {"mode", -1, 39, 20, 0, 1, HandleModulationStub, {3, kChoiceFixedListFlags1, 1}},
};

const CommandNode kLevel4[] = {
    {"amplitude", 4, 1, 0, 1, 1, HandlePowerLevel, {3, kNumberPowerFlags3, 1}},
    {"train", 3, 11, 1, 0, 1, nullptr, {3, nullptr, 0}},
    {"period", 3, 11, 2, 0, 1, HandlePulmPeriod, {3, kNumberSecondFlags3, 1}},
    {"pwidth", 4, 11, 3, 0, 1, HandlePulmWidth, {3, kNumberSecondFlags3, 1}},
    {"coupling", 4, 15, 4, 0, 1, HandleModulationStub, {3, kChoiceAcDcGroundFlags1, 1}},
    {"frequency", 4, 16, 5, 0, 1, HandleModulationStub, {3, kNumberHzFlags3, 1}},
    {"internal", 3, 19, 6, 0, 1, HandlePulmSourceInternal, {3, kChoiceFrunSquarePtrainFlags1, 1}},
};

const CommandNode kLevel5[] = {
    {"offtime", 4, 1, 0, 0, 1, HandlePulmTrainOffTime, {3, kListSecondFlags3, 1}},
    {"ontime", 3, 1, 1, 0, 1, HandlePulmTrainOnTime, {3, kListSecondFlags3, 1}},
    {"repetition", 3, 1, 2, 0, 1, HandlePulmTrainRepetition, {3, kListNoUnitFlags3, 1}},
};

// A level's table with its row count.
template <std::size_t N>
constexpr CommandLevel LevelOf(const CommandNode (&table)[N])
{
    return {table, static_cast<std::int32_t>(N)};
}

const CommandLevel kLevels[kGeneratorLevelCount] = {
    LevelOf(kLevel0), LevelOf(kLevel1), LevelOf(kLevel2), LevelOf(kLevel3), LevelOf(kLevel4), LevelOf(kLevel5),
};

}  // namespace

void RegisterGeneratorCommandTree()
{
    for (int level = 0; level < kGeneratorLevelCount; ++level) {
        RegisterLevel(level, kLevels[level].table, kLevels[level].count);
    }
}

CommandLevel GeneratorLevel(int index)
{
    return index >= 0 && index < kGeneratorLevelCount ? kLevels[index] : CommandLevel{nullptr, 0};
}
