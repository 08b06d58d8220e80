#include "scpi_gen/CommandReference.h"

#include <algorithm>

#include "scpi_gen/Handlers/Handlers.h"

namespace {

const char* const kFrequencyRange = "the instrument's frequency range, found at start-up";
const char* const kPowerRange = "the instrument's power range, found at start-up";
const char* const kBottomDefault = "MINimum and MAXimum: the ends of the range; DEFault: the bottom of the range.";
const char* const kTopDefault = "MINimum and MAXimum: the ends of the range; DEFault: the top of the range.";
const char* const kMiddleDefault = "MINimum and MAXimum: the ends of the range; DEFault: its middle.";
const char* const kSpanKeywords = "MINimum: 0; MAXimum and DEFault: the width of the range.";
const char* const kListLengthKeywords = "MINimum: 0; MAXimum: the most list points; DEFault: 101.";
const char* const kPulseTimeRange = "0 to 4.294967295 s (whole nanoseconds in four bytes)";

const CommandError kOutOfRange{-222, "a number outside the range"};
const CommandError kListsDiffer{-226, "in list mode, the lists and the sweep points do not fit together"};
const CommandError kBeyondField{-222, "a sweep the instrument's packet field cannot carry (nothing is sent)"};
const CommandError kQueryForm{-113, "the query form"};
const CommandError kSetForm{-113, "the set form"};
const CommandError kRangeKeywords{-224, "MINimum or MAXimum"};
const CommandError kNoPower{-222, "a power of 0 W or less (nothing is sent)"};

// An entry written the way it reads: Entry(handler, summary).Number(...).Sends().Gives(...).
struct Entry : CommandReference {
    Entry(CommandHandler commandHandler, const char* text)
    {
        handler = commandHandler;
        summary = text;
    }
    Entry& Number(const char* numberRange, const char* keywordMeanings)
    {
        range = numberRange;
        keywords = keywordMeanings;
        return *this;
    }
    Entry& Keywords(const char* keywordMeanings)
    {
        keywords = keywordMeanings;
        return *this;
    }
    Entry& Sends()
    {
        instrument = true;
        return *this;
    }
    Entry& Gives(std::vector<CommandError> list)
    {
        errors = std::move(list);
        return *this;
    }
    Entry& FromInstrument(unsigned which)
    {
        fromInstrument = which;
        return *this;
    }
    Entry& OnlyIn(const char* optInSetting)
    {
        availability = Availability::OptIn;
        setting = optInSetting;
        return *this;
    }
    Entry& NeverWorks()
    {
        availability = Availability::Never;
        return *this;
    }
};

// A quantity of the frequency or the power model, whose range the instrument gives.
Entry ModelNumber(CommandHandler handler, const char* summary, const char* range, const char* keywords,
                  unsigned fromInstrument = kRangeFromInstrument | kStartUpFromInstrument)
{
    return Entry(handler, summary)
        .Number(range, keywords)
        .Sends()
        .Gives({kOutOfRange, kBeyondField, kListsDiffer})
        .FromInstrument(fromInstrument);
}

// A power level of the power model, which takes watts as well (the level travels in dBm).
Entry PowerLevelNumber(CommandHandler handler, const char* summary, const char* keywords, unsigned fromInstrument)
{
    Entry entry = ModelNumber(handler, summary, kPowerRange, keywords, fromInstrument);
    entry.errors.insert(entry.errors.begin() + 1, kNoPower);  // beside the range's own -222
    return entry;
}

std::vector<CommandReference> BuildReference()
{
    const std::vector<CommandError> busTrigger = {{-211, "continuous initiation is on"}, kBeyondField, kListsDiffer};
    const std::vector<CommandError> pulseTrain = {
        {-222, "a time that does not travel, or a train of more than 65535 pulses (while on)"},
        {-224, "a train that expands to no pulse (while on)"},
        {-226, "train lists of different lengths (while on)"},
    };
    return {
        // Common commands and the error queue.
        Entry(HandleIdn, "The identity: maker, type and serial number (read from the instrument's files at start-up); "
                         "in the standard answer form a fourth field, the library's version.")
            .FromInstrument(kStartUpFromInstrument),
        Entry(HandleCls, "Clears the error queue and the status registers."),
        Entry(HandleRst,
              "Resets the instrument's error state. Every setting stays as it is (send OUTP OFF for a safe state); the "
              "rounds resume when a sweep is active. In the standard answer form it also switches the RF output off. "
              "Reports a reset that did not reach the instrument.")
            .Sends(),
        Entry(HandleOpc,
              "Answers +1 once the rounds have ended their current pass, at once when none run. A round that waits "
              "for a trigger makes it wait without limit, and the session runs nothing else meanwhile, not even "
              "ABORt. In the standard answer form *OPC (no query) sets the operation-complete bit of the event "
              "register at the moment *OPC? would answer."),
        Entry(HandleWai, "Waits as *OPC? does, without answering.").OnlyIn(kStandardAnswers),
        Entry(HandleTst, "The self-test result: always 0.").OnlyIn(kStandardAnswers),
        Entry(HandleTrg, "A bus trigger, as TRIGger gives it.").Sends().Gives(busTrigger).OnlyIn(kStandardAnswers),
        Entry(HandleEse, "The event status enable mask, 0 to 255: which event bits set bit 5 of the status byte.")
            .Number("0 to 255", nullptr)
            .Gives({{-222, "a mask outside 0 to 255"}, {-224, "MINimum, MAXimum or DEFault: a mask has none"}})
            .OnlyIn(kStandardAnswers),
        Entry(HandleSre, "The service request enable mask, 0 to 255 (bit 6 is ignored): which status bits set bit 6.")
            .Number("0 to 255", nullptr)
            .Gives({{-222, "a mask outside 0 to 255"}, {-224, "MINimum, MAXimum or DEFault: a mask has none"}})
            .OnlyIn(kStandardAnswers),
        Entry(HandleEsr,
              "The standard event status register, cleared by reading. The RF button (bit 7) and the synthesizer "
              "lock (bit 3) are asked of the instrument first, or taken from the running rounds.")
            .Sends()
            .FromInstrument(kStartUpFromInstrument),
        Entry(HandleStb,
              "The status byte as eight digits 0 or 1, bit 0 first (not a number); reading clears it. Bit 2 is set by "
              "every error reported; bit 5 whenever it is read while an event bit is set. The RF button and the lock "
              "are asked first, as for *ESR?. When the instrument cannot be reached the answer is an empty line and "
              "the error queue says why. In the standard answer form it is a decimal number, reading does not clear "
              "it, bit 2 tells of entries in the error queue and bit 5 of event bits within the *ESE mask.")
            .Sends()
            .Gives({{223, "the answer did not fit the output queue"}})
            .FromInstrument(kStartUpFromInstrument),
        Entry(HandleSystemErrorNext,
              "Takes the oldest entry of the error queue: code and message; 0,\"No error\" when it is empty.")
            .Gives({kSetForm}),
        Entry(HandleSystemErrorAll,
              "Takes every entry of the error queue, oldest first, each as SYSTem:ERRor? answers it, joined by "
              "commas; +0,\"No error\" when it is empty.")
            .Gives({kSetForm})
            .OnlyIn(kStandardAnswers),
        Entry(HandleSystemErrorCount, "The number of entries in the error queue, which stay there.").Gives({kSetForm}),
        Entry(HandleSystemVersion, "The SCPI version the command set follows."),

        // Frequency.
        ModelNumber(HandleFrequencyCw, "The CW frequency, used in FIXed frequency mode.", kFrequencyRange,
                    kBottomDefault),
        ModelNumber(HandleFrequencyStart, "The start frequency of the sweep; the step follows from start, stop and "
                                          "points.",
                    kFrequencyRange, kBottomDefault),
        ModelNumber(HandleFrequencyStop, "The stop frequency of the sweep.", kFrequencyRange, kTopDefault),
        ModelNumber(HandleFrequencyCenter,
                    "The center frequency of the sweep; the span shrinks where the sweep would leave the range.",
                    kFrequencyRange, kMiddleDefault),
        ModelNumber(HandleFrequencySpan, "The span of the sweep, around its center.",
                    "0 to the width of the instrument's frequency range, found at start-up", kSpanKeywords),
        Entry(HandleFrequencyMode,
              "What the instrument runs: a CW frequency (CW and FIXed are the same), the linear or logarithmic "
              "SWEep, or the frequency LIST. When sending fails the mode stays as it was.")
            .Sends()
            .Gives({kBeyondField, kListsDiffer}),

        // Power.
        PowerLevelNumber(HandlePowerLevel, "The CW power, used in FIXed power mode; answered in the UNIT:POWer unit.",
                         kBottomDefault, kRangeFromInstrument | kStartUpFromInstrument),
        PowerLevelNumber(HandlePowerStart, "The start power of the power sweep; answered in the UNIT:POWer unit.",
                         kBottomDefault, kRangeFromInstrument),
        PowerLevelNumber(HandlePowerStop, "The stop power of the power sweep; answered in the UNIT:POWer unit.",
                         kTopDefault, kRangeFromInstrument),
        PowerLevelNumber(HandlePowerCenter, "The center power of the power sweep; answered in the UNIT:POWer unit.",
                         kMiddleDefault, kRangeFromInstrument),
        ModelNumber(HandlePowerSpan,
                    "The span of the power sweep around its center, in dB (a number without a unit too, whatever "
                    "UNIT:POWer says).",
                    "0 to the width of the instrument's power range, found at start-up", kSpanKeywords,
                    kRangeFromInstrument),
        Entry(HandlePowerMode,
              "The power mode: FIXed (CW power), SWEep or LIST. When sending fails the mode stays as it was.")
            .Sends()
            .Gives({{-108, "CW, which the power mode does not take"}, kListsDiffer}),
        Entry(HandlePowerAlc, "The automatic level control, which is always on: the query answers on.")
            .Gives({{-224, "OFF or 0"}}),
        Entry(HandlePowerAttenuation, "The attenuation, which the generator does not have: the query answers 0.")
            .Gives({kSetForm}),
        Entry(HandlePowerAttenuationAuto,
              "Automatic attenuation, which the generator does not have: the query answers off.")
            .Gives({kSetForm}),
        Entry(HandlePowerAttenuationMode,
              "The output mode the power settings carry (the query answers DISTortion until one is set). What the "
              "instrument makes of it is not reported."),
        Entry(HandlePowerControl,
              "The power control source. EXTernal makes the trigger input BUS (the instrument levels on a bus "
              "trigger), INTernal makes it IMMediate; the trigger output carries the flag as well.")
            .Sends(),
        Entry(HandleUnitPower,
              "The unit of power answers, DBM or W. A power set without a unit stays in dBm, unless the standard "
              "answers are switched on: then it is in this unit. W, MW, UW and NW give watts in either case."),

        // Sweep and dwell.
        ModelNumber(HandleSweepPoints, "The points of the frequency and the power sweep (they share one count).",
                    "the instrument's fewest and most points, found at start-up",
                    "MINimum: the fewest points; MAXimum and DEFault: the most.", kRangeFromInstrument),
        Entry(HandleSweepStep, "The frequency step of the sweep; the points follow from it (rounded).")
            .Number("any step that gives a point count within the points range",
                    "none: the set form refuses them with -224; the query answers the step whatever keyword comes "
                    "with it.")
            .Sends()
            .Gives({{-222, "a step of 0, not finite, or giving points outside the points range"}, kBeyondField,
                    {-224, "MINimum, MAXimum or DEFault"}})
            .FromInstrument(kStartUpFromInstrument),
        Entry(HandleSweepSpacing,
              "LINear or LOGarithmic frequency sweep (a logarithmic sweep travels as a point list).")
            .Sends()
            .Gives({kBeyondField, kListsDiffer}),
        Entry(HandleSweepDwell, "The dwell per point, shared with LIST:DWELl.")
            .Number("any dwell that travels as whole nanoseconds in 32 bits (0 to about 4.29 s)",
                    "MINimum 0 s and MAXimum 4 s (the list dwell limits); DEFault: 0 s, the dwell after start-up.")
            .Sends()
            .Gives({{-222, "a negative dwell, or one above about 4.29 s"}}),
        Entry(HandleListDwell, "The dwell per point, shared with SWEep:DWELl.")
            .Number("0 to 4 s (the list dwell limits)",
                    "MINimum 0 s and MAXimum 4 s (the limits); DEFault: 0 s, the dwell after start-up.")
            .Sends()
            .Gives({kOutOfRange}),
        Entry(HandleListDwellPoints, "The number of dwell values: always 1, as one dwell serves every point."),

        // Lists.
        Entry(HandleListFrequency,
              "The frequency list (Hz), sent to the instrument in chunks when the frequency mode is LIST. It is "
              "written, never read back.")
            .Sends()
            .Gives({{-222, "a frequency outside the instrument's range (the previous list stays)"}, kQueryForm,
                    kListsDiffer}),
        Entry(HandleListPower,
              "The power list, sent in chunks when the power mode is LIST. It is written, never read back.")
            .Sends()
            .Gives({kNoPower, kQueryForm, kListsDiffer}),
        Entry(HandleListFrequencyPoints, "The length of the frequency list.").Keywords(kListLengthKeywords),
        Entry(HandleListPowerPoints, "The length of the power list.").Keywords(kListLengthKeywords),
        Entry(HandleListMode,
              "AUTO steps through the list by itself; MANual advances one point per trigger, which only an EXTernal "
              "or BUS trigger source gives (the query answers MANual only then).")
            .Sends(),

        // Triggering and rounds.
        Entry(HandleTriggerSource,
              "Where a round's trigger comes from. IMMediate: a round runs at once and has 1.5 times its length "
              "(the points, or the longer list in list mode, times the dwell) plus 100 ms to answer, at least 1 s. "
              "EXTernal: a round waits for the trigger input, without limit. BUS, the source after start-up: a round "
              "runs at once as well, without a limit of its own (with POW:CONT EXT it waits for a trigger), and TRIG "
              "sends the frequency and power settings again.")
            .Sends(),
        Entry(HandleTriggerSlope, "The edge of the external trigger input.").Sends(),
        Entry(HandleTrigger,
              "A bus trigger: with trigger source BUS the instrument takes the frequency and then the power settings "
              "again; with another source nothing happens.")
            .Sends()
            .Gives(busTrigger),
        Entry(HandleInitiate, "Runs one round of the sweep or list (one even in FIXed mode). *OPC? waits for it.")
            .Gives({{-213, "continuous initiation is on: the rounds already follow one another"}}),
        Entry(HandleInitiateContinuous,
              "Rounds one after another while a sweep or list is active. The query answers in lower case: on or off.")
            .Sends(),
        Entry(HandleAbort,
              "Stops the rounds and clears the instrument link. Continuous initiation stays set: the next setting "
              "that resumes the rounds restarts them.")
            .Gives({{-300, "the link could not be cleared"}}),

        // Auxiliary trigger output.
        Entry(HandleAuxEnable, "The auxiliary trigger output on or off.").Sends(),
        Entry(HandleAuxInterval,
              "What fires the auxiliary trigger output: each POINt, each SWEep, the AUXiliary pulse generator, each "
              "PULSe, each STEP or each trigger INPut.")
            .Sends(),
        Entry(HandleAuxPolarity, "The polarity of the auxiliary trigger output.").Sends(),
        Entry(HandleAuxDuration, "The length of the auxiliary trigger output pulse.")
            .Number("0 to 255 us (one byte of microseconds)",
                    "MINimum 0 s, MAXimum 255 us; DEFault: 1 us, its start-up value.")
            .Sends()
            .Gives({kOutOfRange}),
        Entry(HandleAuxPulsePeriod, "The period of the auxiliary pulse generator.")
            .Number(kPulseTimeRange, "MINimum 0 s, MAXimum 4.294967295 s; DEFault: 100 ns, its start-up value.")
            .Sends()
            .Gives({kOutOfRange}),
        Entry(HandleAuxPulseWidth, "The pulse width of the auxiliary pulse generator.")
            .Number(kPulseTimeRange, "MINimum 0 s, MAXimum 4.294967295 s; DEFault: 50 ns, its start-up value.")
            .Sends()
            .Gives({kOutOfRange}),

        // Output, phase, reference.
        Entry(HandleOutputState,
              "The RF output on or off; switching on sends the power settings of the power mode.")
            .Sends(),
        Entry(HandlePhase, "The phase offset, in the instrument's unit.")
            .Number("-32768 to 32767.99998 (16 fraction bits in four signed bytes); the instrument's own range is "
                    "not known",
                    "MINimum and MAXimum: refused with -224; DEFault: 0.")
            .Sends()
            .Gives({{-222, "a phase outside what the field carries"}, kRangeKeywords}),
        Entry(HandleRoscSource, "The reference oscillator: INTernal or EXTernal.").Sends(),
        Entry(HandleRoscExternalFrequency,
              "The frequency of the external reference; the instrument corrects it to one it accepts.")
            .Number("0 to 4294967295 Hz (whole hertz in four bytes); the instrument corrects it",
                    "MINimum and MAXimum: refused with -224; DEFault: 10 MHz, the start-up value.")
            .Sends()
            .Gives({{-222, "a frequency outside what the field carries"}, kRangeKeywords}),

        // Pulse modulation.
        Entry(HandlePulmState,
              "Pulse modulation on or off: the internal pulse (free-running, square or train) or the external "
              "source. The query answers in lower case: on or off.")
            .Sends()
            .Gives({{-222, "a pulse time that does not travel, or a train of more than 65535 pulses"},
                    {-224, "a negative width, or a train that expands to no pulse"},
                    {-226, "train lists of different lengths"}}),
        Entry(HandlePulmSource, "The pulse source: INTernal or EXTernal.").Sends(),
        Entry(HandlePulmPolarity, "The pulse polarity: NORMal or INVerted.").Sends(),
        Entry(HandlePulmSourceInternal, "The internal pulse: free-running (FRUN), SQUare or a pulse train (PTRain).")
            .Sends(),
        Entry(HandlePulmPeriod,
              "The period of the internal pulse. A period below the pulse width makes the instrument take the width "
              "as the period.")
            .Number("40 ns to 4 s", "MINimum and MAXimum: the ends of the range; DEFault: the period held now.")
            .Sends()
            .Gives({kOutOfRange}),
        Entry(HandlePulmWidth, "The width of the internal pulse.")
            .Number("20 ns to 4 s", "MINimum and MAXimum: the ends of the range; DEFault: the width held now.")
            .Sends()
            .Gives({kOutOfRange}),
        Entry(HandlePulmTrainOnTime, "The on times of the pulse train (s), one per pair.").Sends().Gives(pulseTrain),
        Entry(HandlePulmTrainOffTime, "The off times of the pulse train (s), one per pair.").Sends().Gives(pulseTrain),
        Entry(HandlePulmTrainRepetition, "How often each pair of the pulse train repeats.").Sends().Gives(pulseTrain),

        // Recognised, never carried out.
        Entry(HandleModulationStub,
              "Amplitude modulation and the pulse mode are recognised but not carried out: every form is refused.")
            .NeverWorks()
            .Gives({{-113, "every form"}}),
    };
}

}  // namespace

const std::vector<CommandReference>& GeneratorCommandReference()
{
    static const std::vector<CommandReference> kReference = BuildReference();
    return kReference;
}

const CommandReference* FindCommandReference(CommandHandler handler)
{
    return FindCommandReference(GeneratorCommandReference(), handler);
}

const CommandReference* FindCommandReference(const std::vector<CommandReference>& reference, CommandHandler handler)
{
    const auto found = std::find_if(reference.begin(), reference.end(),
                                    [handler](const CommandReference& entry) { return entry.handler == handler; });
    return found == reference.end() ? nullptr : &*found;
}

const std::vector<CommandError>& EngineErrors()
{
    static const std::vector<CommandError> kErrors = {
        {-113, "a header the tree does not know, or a form (set or query) the command does not have"},
        {-114, "a numeric suffix out of range in the header"},
        {-108, "more parameters than the command takes"},
        {-109, "a parameter the set form needs is missing"},
        {-224, "a keyword the parameter does not know"},
        {-131, "a unit the parameter does not know"},
        {-138, "a unit on a parameter that takes none"},
        {-161, "a block that is not valid"},
        {-168, "a block where the parameter takes none"},
        {-350, "a response too long for the output queue (it is cut)"},
    };
    return kErrors;
}

const std::vector<CommandError>& InstrumentErrors()
{
    static const std::vector<CommandError> kErrors = {
        {-222, "the instrument refused the value"},
        {-300, "an instrument failure without an error number of its own, with its status after the message: "
               "-300,\"Device-specific error;QX_UNKNOWN_COMMAND\" (its number when the status has no name)"},
        {206, "the instrument did not answer within the link's limit"},
        {207, "the request could not be written within the link's limit"},
        {223, "the instrument's answers stayed unreadable after three resends"},
        {226, "the connection to the instrument is lost (every later exchange gives it at once)"},
        {305, "for example: the instrument's faults become errors 300 and up, its warnings 103 to 121"},
    };
    return kErrors;
}
