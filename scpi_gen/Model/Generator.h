#pragma once
// The generator's settings model: its limits, its settings and lists, the instrument flags that
// start-up decides, and the run thread that makes the instrument sweep. It also holds the
// operations that every apply operation shares.
//
// Every operation runs on the session's worker thread, one message unit at a time, so the model
// needs no lock of its own. The run thread uses the same instrument link; an operation that
// talks to the instrument halts it first (HaltRunThread) and resumes it afterwards
// (ResumeRunThread), and the round limit it reads is written through UpdateRunTimeout.
//
// Results of apply operations (int32): 0; an instrument status (signed 16-bit, widened); a link
// code 20486..20506 when the transaction failed (ToTransportCode); or an SCPI error number.
// A result whose low 16 bits, read unsigned, exceed 0x4FFF is a failure (IsFailedResult).
// Handlers pass it to TranslateResult (ReportResult in HandlerResult.h).
//
// The operations below store what they are asked for before they send it, and take values from
// answers as each describes. A set that must read back as the instrument holds it (every
// command's) runs inside a CSettingsChange (SettingsChange.h), which puts the model back when
// the set fails.
#include <cstdint>
#include <memory>
#include <vector>

#include "SCPI_core/NumberText.h"
#include "scpi_gen/Driver/InstrumentLink.h"
#include "scpi_gen/Driver/RunThread.h"
#include "scpi_gen/Model/CommandLimits.h"
#include "scpi_gen/Model/GeneratorSettings.h"
#include "scpi_gen/Model/InstrumentRange.h"
#include "scpi_gen/Model/ModelQuantities.h"

class CSettingsChange;

class CGenerator {
public:
    // Which list SendList transfers.
    static constexpr int kFrequencyList = 0;
    static constexpr int kPowerList = 1;
    static constexpr std::size_t kFrequencyChunk = 165;  // list entries per request
    static constexpr std::size_t kPowerChunk = 245;
    static constexpr std::uint32_t kHaltStopMs = 1500;
    static constexpr std::uint32_t kResumeStopMs = 1000;

    // link must outlive the model.
    explicit CGenerator(CInstrumentLink& link);
    // Halts and deletes the run thread (before the link it runs on goes away).
    ~CGenerator();
    CGenerator(const CGenerator&) = delete;
    CGenerator& operator=(const CGenerator&) = delete;

    InstrumentRange& Range() { return m_range; }
    CommandLimits& Limits() { return m_limits; }
    GeneratorSettings& Settings() { return m_settings; }
    GeneratorLists& Lists() { return m_lists; }
    InstrumentFeatures& Features() { return m_features; }
    const GeneratorSettings& Settings() const { return m_settings; }
    const GeneratorLists& Lists() const { return m_lists; }
    CInstrumentLink& Link() { return m_link; }
    // None before start-up has run.
    CRunThread* RunThread() { return m_pRunThread.get(); }

    // --- Run control -------------------------------------------------------------------------
    // Replaces the run thread by a new, stopped one with the round limit the settings call for.
    void CreateRunThread();
    // Stops the run thread (its round count set to 0 first); afterwards it is not running.
    void HaltRunThread();
    // Restarts rounds until stopped when a sweep is active and the link is not known to be lost;
    // otherwise nothing.
    void ResumeRunThread();
    // Continuous initiation is on and the frequency or the power mode is not FIXed.
    bool IsSweepActive() const;
    // Halts the run thread, then runs n rounds (0: until stopped). Nothing without a run thread.
    void StartRounds(std::int32_t rounds);
    // The reply limit of a round in ms: with trigger source IMMediate max(1000, n * 1.5 * dwell
    // in ms + 100), n being the points or, in list mode, the longest list used, so that a whole
    // round fits with room to spare; otherwise 0 (rounds wait for their trigger without limit).
    std::int32_t RoundTimeoutMs() const;
    // Gives the run thread RoundTimeoutMs when its limit differs.
    void UpdateRunTimeout();

    // --- Shared apply operations ---------------------------------------------------------------
    // -226 ("Lists not same length") when the lists used by frequency mode f and power mode p do
    // not fit together: frequency list vs points (LIST/SWEep), power list vs points
    // (SWEep/LIST), the two lists (LIST/LIST, where a one-entry list fits any length); else 0.
    std::int32_t CheckListLengths(std::int32_t frequencyMode, std::int32_t powerMode) const;
    // Transfers the frequency list (in frequency list mode and in logarithmic sweep) or the power
    // list (in power list mode) in chunks and keeps the values the instrument applied. Returns 0
    // when there is nothing to send, the link code of the first failed transaction (the run
    // thread then stays halted), the failed status of the first chunk the instrument refused, or
    // the status of the last chunk. A failed chunk ends the transfer. When chunks before it were
    // taken, the list becomes what the instrument holds, their entries, and stays so (KeepList);
    // when none was, the list is left to the change around the set, which puts it back.
    std::int32_t SendList(int which);
    // The frequency or the power list as it stands is what the instrument holds: the changes
    // open around the current set keep it even when the set fails.
    void KeepList(int which);
    // The CW RF-output exchange in the layout of the RF-output format: output state and CW power
    // (formats 2 to 5 also output mode and the two extras), taken back from the answer whatever
    // its status. Formats 0 and unknown ones halt and resume the run thread themselves.
    std::int32_t ApplyRfOutput();

    // --- Frequency and power models (FrequencyModel.cpp, FrequencyExchanges.cpp, PowerModel.cpp) ---
    // Quantities are FrequencyQuantity / PowerQuantity numbers, keywords QueryKeyword numbers
    // (ModelQuantities.h). Values are not checked against CommandLimits here; handlers do that.
    // An exchange whose value does not fit its packet field (more points than a 4-byte power
    // field holds, a frequency beyond 4-byte sweep values) is refused with -222, unsent.
    //
    // Stores value as the frequency quantity with its coupling (a center or span change keeps
    // the center and shrinks the span until the range fits the instrument; a step change sets
    // the points from it; every other change sets step = span / (points - 1), or 0 for fewer
    // than two points), then sends what the frequency mode needs: the CW frequency in FIXed
    // mode, the sweep in SWEep mode (the linear sweep or the logarithmic point list), nothing
    // otherwise. A step that is not finite, is 0, or gives points outside the points limits is
    // refused with -222 before anything changes.
    std::int32_t SetFrequencyParameter(double value, std::int32_t quantity);
    // Sends the frequency settings of the current frequency mode (after a mode or spacing
    // change, and for a bus trigger): the CW frequency, the sweep, or the frequency list (-226
    // first when it does not fit the power sweep or list).
    std::int32_t CommitFrequency();
    // In FIXed mode: the CW frequency clamped to the instrument's range in whole hertz, stored
    // and sent. 0 in other modes.
    std::int32_t ApplyCwFrequency();
    // The linear sweep after a sweep quantity changed, in SWEep mode, in the form the instrument
    // takes; a corrected answer puts the instrument's sweep into the model. Returns 0 or a
    // failure (the answer's status is not returned).
    std::int32_t UpdateFrequencySweep();
    // The linear sweep as whole hertz when sweep mode is entered: start and stop clamped to the
    // range, points derived from the step, in the form start-up found (-1 when both form flags
    // are set). Start, step and stop take the answered values. Does not touch the run thread.
    std::int32_t SendFrequencySweep();
    // The logarithmic sweep points from start to stop into the frequency list (empty for one
    // point).
    void BuildLogSweepList();
    double QueryFrequency(std::int32_t quantity, std::int32_t keyword) const;

    // Stores the power quantity (dBm; dB for the span; center and span keep the other one) and
    // the power step, and commits the power settings.
    std::int32_t SetPowerParameter(double value, std::int32_t quantity);
    // Sends the power settings of the current power mode: the power sweep (the stop power then
    // follows the answered sweep), the power list (-226 first when it does not fit the frequency
    // sweep or list), or the CW RF-output exchange.
    std::int32_t CommitPower();
    // The power-sweep exchange in the RF-output format's layout; every sent field takes the
    // answered value. Format 0 and unknown formats send nothing.
    std::int32_t SendPowerSweep();
    // dBm (dB for the span).
    double QueryPower(std::int32_t quantity, std::int32_t keyword) const;
    // dbm in the power unit of the answers: dBm, or W.
    double ConvertPower(double dbm) const;
    // How a power answer (in the power unit) is held: at the fixed-point scale of the RF-output
    // format, a power in W as the dBm it converts to.
    NumberKey PowerAnswerKey() const;
    // The fraction bytes with which the RF-output format carries a CW power.
    unsigned PowerScale() const;

    // --- Triggering, output, phase and reference oscillator --------------------------------------
    // The trigger input (channel 0 of P_SYNC_IN) set up from settings (which may differ from the
    // stored ones) and the point-trigger flag. Halts the rounds and does not resume them. On
    // success the answered source, point variant, slope and point trigger are stored. -1, a
    // failure without an error number of its own, for a source or an answered mode the
    // instrument does not have.
    std::int32_t ApplyTriggerInput(const TriggerSettings& settings, bool pointTrigger);
    // The auxiliary trigger output (channel 0 of P_SYNC_OUT) from the stored trigger settings,
    // then the routing of the auxiliary pulse to channel 1 when the answered event calls for it.
    std::int32_t ApplyTriggerOutput();
    // The auxiliary pulse generator (P_GEN_SYNC): width, off time and third time in ns.
    std::int32_t ApplyAuxPulse();
    // Stores the source; a source other than IMMediate toggles point triggering (set in list
    // mode MANual, cleared when set). 0 or the failed result of ApplyTriggerInput.
    std::int32_t SetTriggerSource(std::int32_t source);
    // Stores the flag; the trigger input is sent again unless both modes are FIXed or a bus
    // trigger steps single points.
    std::int32_t SetContinuousInitiation(bool on);
    // Output state on or off, sent with the power settings (on) or the CW RF-output exchange.
    std::int32_t SetOutputState(bool on);
    // The reference source (external) and its frequency (Hz); the stored frequency, or source,
    // goes along and both take the instrument's answer. The requested value stays on failure.
    std::int32_t SetReferenceSource(bool external);
    std::int32_t SetReferenceFrequency(double hertz);
    // The phase offset in the instrument's unit; kept as requested when the exchange fails.
    std::int32_t SetPhase(double value);

    // --- Start-up (see the device's start-up sequence) -------------------------------------------
    // Frequency range, minimum and maximum points and the sweep form. 0, or the first result
    // that fails start-up.
    std::int32_t ProbeFrequencyRange();
    // Every setting and list to its start-up value; the frequency settings from the range found.
    void ApplyStartupValues();
    // The power range: the CW power at the range's maximum, then at its minimum, each applied
    // with the output off; the answered powers become the range. The CW power keeps the last.
    void ProbePowerRange();

    // --- Sweep dwell, list storage and pulse modulation ------------------------------------------
    // The train lists SetPulseTrainList replaces.
    static constexpr int kPulseOffTimes = 0;
    static constexpr int kPulseOnTimes = 1;
    static constexpr int kPulseRepetitions = 2;
    static constexpr std::size_t kPulsePairsPerRequest = 123;
    static constexpr std::size_t kMaxPulsePairs = 65535;  // the longest expanded pulse train

    // Applies the dwell per point and keeps what the instrument answers; the dwell is unchanged
    // when the exchange fails. -222 without sending for a dwell that cannot travel as whole
    // nanoseconds in 32 bits (negative, or above about 4.29 s).
    std::int32_t SetDwell(double seconds);
    // The P_INTERVAL exchange (0, the dwell in whole ns); seconds becomes the answered dwell.
    std::int32_t ApplyDwell(double& seconds);

    // Replace the list and send it when the modes use it (SendList). A frequency outside the
    // instrument's range gives -222 and keeps the previous list; powers are not checked.
    std::int32_t StoreFrequencyList(std::vector<double> values);
    std::int32_t StorePowerList(std::vector<double> values);
    // For keyword 0 MINimum: 0; 1 MAXimum: the maximum list points; 2 DEFault: 101; any other:
    // the length of the list (kFrequencyList or kPowerList).
    std::int32_t ListPointCount(int which, std::int32_t keyword) const;

    // Stores the pulse state and sends the pulse settings: the internal pulse (free-running,
    // square or train) when switched on with the internal source, else the external source or
    // modulation off as one (0, 0) pair.
    std::int32_t ApplyPulse(bool on);
    // One pulse of width seconds with the rest of the period off (-224 for a negative width).
    // The answered pulse becomes the width (also given back in width) and the period.
    std::int32_t SendPulse(double& width);
    // Expands the train lists (entry i repeated repetition i times) and sends the pairs; the
    // instrument's answers land in the expanded train. -226 when the three lists differ in
    // length, -224 when it expands to no pair, -222 when to more than kMaxPulsePairs; nothing is
    // sent then.
    std::int32_t SendPulseTrain();
    // Sends count (on, off) pairs in seconds as P_MODULATION requests of at most
    // kPulsePairsPerRequest pairs, the times in whole nanoseconds, and copies the answered pairs
    // back. source (0 INTernal, 1 EXTernal) takes the answered source. Returns 0, -222 without
    // sending when a time cannot travel in 32 bits of nanoseconds, or the first failed result.
    // An answer QX_PARAMETER_IGNORED means the instrument takes no polarity value: it is left out
    // from then on.
    std::int32_t SendModulation(std::int32_t mode, std::int32_t& source, std::vector<double>& onTimes,
                                std::vector<double>& offTimes, std::size_t count, std::uint8_t polarity);
    // Store the period or width (-224 when negative) and reapply the pulse while it is on.
    std::int32_t SetPulsePeriod(double seconds);
    std::int32_t SetPulseWidth(double seconds);
    // Replaces one train list (kPulseOffTimes, kPulseOnTimes, kPulseRepetitions) and reapplies
    // the pulse while it is on.
    std::int32_t SetPulseTrainList(int which, std::vector<double> values);

private:
    friend class CSettingsChange;  // puts the settings and lists back; registers itself

    // One request of a list transfer; false when the transaction failed (result: its link code),
    // true with the answer's status in result.
    bool SendListChunk(int which, std::size_t index, std::size_t count, std::int32_t& result);

    CInstrumentLink& m_link;
    InstrumentRange m_range;
    CommandLimits m_limits;
    GeneratorSettings m_settings;
    GeneratorLists m_lists;
    InstrumentFeatures m_features;
    std::unique_ptr<CRunThread> m_pRunThread;
    CSettingsChange* m_pChange = nullptr;  // the innermost change open, if any
};
