/*
 * Turns key-value settings into a SimPersonality. A table pairs each key, with its argument and
 * help text, to a setter that parses and range-checks the text and writes its field only when the
 * text is accepted. ApplyPersonalitySetting applies one setting by key, and ApplyProfileText and
 * LoadProfile feed it a profile's lines in order. CheckPersonality compares ranges whose ends come
 * from separate keys, so it belongs after every setting is in. Errors travel as text, and an empty
 * string means success.
 */
#include "sim/Personality.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "sim/HostFile.h"
#include "sim/TextValues.h"

namespace qxsim {
namespace {

using Setter = std::string (*)(SimPersonality&, const std::string&);

struct KnobRow {
    PersonalityKey key;
    Setter set;
};

// Accepts only a number inside [low, high], both ends included. On refusal the field keeps its old
// value.
std::string SetNumber(double& field, const std::string& value, double low, double high)
{
    double number = 0;
    if (!ParseNumber(value, number) || number < low || number > high)
        return "expects a number from " + FormatNumber(low) + " to " + FormatNumber(high) + ", not " + value;
    field = number;
    return {};
}

// Like SetNumber, but fractions are refused as well: 2.5 is refused while 3 is taken. Callers keep
// high at or below 3600000, so the cast keeps the number whole.
std::string SetCount(std::uint32_t& field, const std::string& value, std::uint32_t low, std::uint32_t high)
{
    double number = 0;
    if (!ParseNumber(value, number) || number != std::floor(number) || number < low || number > high)
        return "expects a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + value;
    field = static_cast<std::uint32_t>(number);
    return {};
}

// Reuses SetCount's checks for int fields through a std::uint32_t in between. Callers pass only
// bounds from 0 to 5.
std::string SetSmall(int& field, const std::string& value, int low, int high)
{
    std::uint32_t number = 0;
    std::string error = SetCount(number, value, static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(high));
    if (error.empty())
        field = static_cast<int>(number);
    return error;
}

std::string SetFlag(bool& field, const std::string& value)
{
    return ParseFlag(value, field) ? std::string() : std::string("expects on or off");
}

// Every form not named is turned off, so the list names the full set. The fields change only after
// the whole list passes, so one unknown form leaves all three as they were. Example: "four,three4"
// sets sweepFourValue and sweepThreeNarrow and clears sweepThreeWide; "none" clears all three.
std::string SetSweepForms(SimPersonality& p, const std::string& value)
{
    bool four = false;
    bool wide = false;
    bool narrow = false;
    for (const std::string& form : SplitList(value)) {
        if (form == "four")
            four = true;
        else if (form == "three6")
            wide = true;
        else if (form == "three4")
            narrow = true;
        else if (form != "none")
            return "unknown sweep form '" + form + "' (four, three6, three4, none)";
    }
    p.sweepFourValue = four;
    p.sweepThreeWide = wide;
    p.sweepThreeNarrow = narrow;
    return {};
}

// Each item must lie above 0 Hz and at most 4e9 Hz. An accepted list replaces the old one whole,
// and any bad item leaves the old list in place.
std::string SetReferences(SimPersonality& p, const std::string& value)
{
    std::vector<double> list;
    for (const std::string& item : SplitList(value)) {
        double number = 0;
        if (!ParseNumber(item, number) || number <= 0 || number > 4e9)
            return "expects frequencies in Hz separated by commas";
        list.push_back(number);
    }
    if (list.empty())
        return "expects at least one frequency";
    p.refFrequencies = list;
    return {};
}

// "PATH=TEXT": the instrument file PATH holds TEXT.
std::string SetFile(SimPersonality& p, const std::string& value)
{
    // Splits at the first '=', so the path cannot contain '=' while the text can, and the text may
    // be empty. An empty path is refused, and a path given twice keeps the later text.
    const auto eq = value.find('=');
    if (eq == std::string::npos || eq == 0)
        return "expects PATH=TEXT";
    p.files[value.substr(0, eq)] = value.substr(eq + 1);
    return {};
}

// "PATH=HOSTFILE": the instrument file PATH holds the bytes of HOSTFILE.
std::string SetFileFrom(SimPersonality& p, const std::string& value)
{
    const auto eq = value.find('=');
    if (eq == std::string::npos || eq == 0)
        return "expects PATH=HOSTFILE";
    // The host file is read before the map is touched, so a failed read leaves the files as they
    // were.
    std::string bytes;
    const std::string error = ReadHostFile(value.substr(eq + 1), bytes);
    if (!error.empty())
        return "cannot read " + value.substr(eq + 1) + ": " + error;
    p.files[value.substr(0, eq)] = bytes;
    return {};
}

const std::vector<KnobRow>& Knobs()
{
    // Built once on first use, and its order is the order PersonalityKeys lists. Most help texts
    // end with the default in parentheses, mirroring the initial value in SimPersonality.
    static const std::vector<KnobRow> rows = {
        {{"freq-min", "HZ", "bottom of the frequency range (10e6)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.freqMin, v, 0, 1e12); }},
        {{"freq-max", "HZ", "top of the frequency range (40e9)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.freqMax, v, 0, 1e12); }},
        {{"freq-resolution", "HZ", "frequency step the synthesizer can set (1)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.freqResolution, v, 1, 1e9); }},
        {{"power-min", "DBM", "bottom of the power range (-60)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.powerMin, v, -300, 100); }},
        {{"power-max", "DBM", "top of the power range (20)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.powerMax, v, -300, 100); }},
        {{"power-resolution", "DB", "power step the leveller can set (0.01)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.powerResolution, v, 0.0001, 10); }},
        {{"points-min", "N", "fewest sweep points (1)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.pointsMin, v, 0, 1000000); }},
        {{"points-max", "N", "most sweep points (10001)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.pointsMax, v, 1, 1000000); }},
        {{"sweep-forms", "LIST", "P_FREQUENCY sweep forms taken: four, three6, three4 or none (all three)"},
         SetSweepForms},
        {{"rf-format", "0-5", "RF-output parameter generation: which P_RF_OUT/P_RF_OUT2 layouts are taken (3)"},
         [](SimPersonality& p, const std::string& v) { return SetSmall(p.rfFormat, v, 0, 5); }},
        {{"trigger-channels", "1|2", "2: takes the ten-value P_SYNC_IN/P_SYNC_OUT forms; 1: five values only (2)"},
         [](SimPersonality& p, const std::string& v) {
             // Accepts only 1 or 2 and stores the answer as a flag, where 2 means the ten-value
             // forms are taken.
             int channels = 0;
             std::string error = SetSmall(channels, v, 1, 2);
             if (error.empty())
                 p.twoChannelTrigger = channels == 2;
             return error;
         }},
        {{"point-trigger-mode", "2|3", "trigger-input mode used for one point per trigger (2)"},
         [](SimPersonality& p, const std::string& v) { return SetSmall(p.pointTriggerMode, v, 2, 3); }},
        {{"ext-power-control", "on|off", "takes the external power-control flag of the trigger parameters (on)"},
         [](SimPersonality& p, const std::string& v) { return SetFlag(p.externalPowerControl, v); }},
        {{"pulse-format", "extended|basic", "extended: P_MODULATION carries the polarity (extended)"},
         [](SimPersonality& p, const std::string& v) {
             // Compared exactly, so other spellings or letter case are refused.
             if (v != "extended" && v != "basic")
                 return std::string("expects extended or basic");
             p.pulseExtended = v == "extended";
             return std::string();
         }},
        {{"max-list-points", "N", "entries each list can hold (2500)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.maxListPoints, v, 1, 1000000); }},
        {{"max-pulse-pairs", "N", "(on, off) pairs a pulse train can hold (1024)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.maxPulsePairs, v, 1, 1000000); }},
        {{"dwell-max", "S", "longest dwell per point (4)"},
         [](SimPersonality& p, const std::string& v) { return SetNumber(p.dwellMax, v, 0, 4.29); }},
        {{"ref-frequencies", "LIST", "external reference frequencies in Hz (10e6,100e6)"}, SetReferences},
        {{"file", "PATH=TEXT", "instrument file contents (repeatable)"}, SetFile},
        {{"file-from", "PATH=HOSTFILE", "instrument file contents read from a host file (repeatable)"},
         SetFileFrom},
        {{"type", "TEXT", "contents of \\fram\\type.txt (QS40)"},
         [](SimPersonality& p, const std::string& v) {
             // Writes the same map entry as the file knob with the path \fram\type.txt, so
             // whichever of the two comes later wins.
             p.files["\\fram\\type.txt"] = v;
             return std::string();
         }},
        {{"serial", "TEXT", "contents of \\fram\\serial.txt (000001)"},
         [](SimPersonality& p, const std::string& v) {
             p.files["\\fram\\serial.txt"] = v;
             return std::string();
         }},
        {{"file-piece", "BYTES", "most file bytes in one P_FILE answer (64000)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.filePiece, v, 1, 65000); }},
        {{"max-round-ms", "MS", "longest QX_RUN round, trigger waits aside (10000)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.maxRoundMs, v, 0, 3600000); }},
        {{"incomplete-ms", "MS", "a partly received request is dropped after this (2000)"},
         [](SimPersonality& p, const std::string& v) { return SetCount(p.incompleteMs, v, 10, 3600000); }},
        {{"rf-button", "on|off", "front-panel RF button at start (off)"},
         [](SimPersonality& p, const std::string& v) { return SetFlag(p.rfButton, v); }},
        {{"locked", "on|off", "synthesizer locked at start (on)"},
         [](SimPersonality& p, const std::string& v) { return SetFlag(p.locked, v); }},
    };
    return rows;
}

// Linear search with an exact, case-sensitive match. The returned pointer stays valid because the
// table is static.
const KnobRow* FindKnob(const std::string& key)
{
    const auto& rows = Knobs();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const KnobRow& row) { return key == row.key.key; });
    return it == rows.end() ? nullptr : &*it;
}

// Strips spaces, tabs and carriage returns at both ends; the carriage returns come from lines
// ending in CR LF. A line made only of these yields an empty text.
std::string Trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

const std::vector<PersonalityKey>& PersonalityKeys()
{
    // Copied once from the knob table in the same order, so --help lists the keys as the table
    // does.
    static const std::vector<PersonalityKey> keys = [] {
        std::vector<PersonalityKey> list;
        for (const KnobRow& row : Knobs())
            list.push_back(row.key);
        return list;
    }();
    return keys;
}

bool IsPersonalityKey(const std::string& key) { return FindKnob(key) != nullptr; }

// Prefixes a refusal with its key, e.g. "points-max: expects a whole number from 1 to 1000000, not
// 2.5". An unknown key is reported without that prefix.
std::string ApplyPersonalitySetting(SimPersonality& personality, const std::string& key,
                                    const std::string& value)
{
    const KnobRow* row = FindKnob(key);
    if (row == nullptr)
        return "unknown setting '" + key + "'";
    std::string error = row->set(personality, value);
    return error.empty() ? error : key + ": " + error;
}

std::string CheckPersonality(const SimPersonality& p)
{
    const auto crossed = [](const char* low, const std::string& lowValue, const char* high, const std::string& highValue,
                            const char* what) {
        return std::string(low) + " " + lowValue + " is above " + high + " " + highValue + ": no " + what +
               " fits between them";
    };
    // Reports only the first crossed range, checked in the order frequency, power, points, and
    // equal ends pass. Example: freq-min 50e9 with the default freq-max 40e9 is reported.
    if (p.freqMin > p.freqMax)
        return crossed("freq-min", FormatNumber(p.freqMin), "freq-max", FormatNumber(p.freqMax), "frequency");
    if (p.powerMin > p.powerMax)
        return crossed("power-min", FormatNumber(p.powerMin), "power-max", FormatNumber(p.powerMax), "power");
    if (p.pointsMin > p.pointsMax)
        return crossed("points-min", std::to_string(p.pointsMin), "points-max", std::to_string(p.pointsMax),
                       "number of points");
    return {};
}

std::string ApplyProfileText(SimPersonality& personality, const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    // Counts every line read, blank and comment lines included, so the reported number matches the
    // line in the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string content = Trim(line);
        // A '#' starts a comment only as the first non-blank character. In "freq-min = 1e6 # low",
        // the setter receives "1e6 # low" as the value.
        if (content.empty() || content[0] == '#')
            continue;
        // Splits at the first '=' only, so a value may contain more: "file = a.txt=hi" gives key
        // "file" and value "a.txt=hi".
        const auto eq = content.find('=');
        if (eq == std::string::npos)
            return "line " + std::to_string(number) + ": expects key = value";
        const std::string error =
            ApplyPersonalitySetting(personality, Trim(content.substr(0, eq)), Trim(content.substr(eq + 1)));
        // Stops at the first refusal, but settings from earlier lines stay applied, so the
        // personality may be partly changed.
        if (!error.empty())
            return "line " + std::to_string(number) + ": " + error;
    }
    return {};
}

std::string LoadProfile(SimPersonality& personality, const std::string& path)
{
    std::string text;
    // A read failure returns before any setting is applied. A later error is prefixed with the
    // path ahead of its line number.
    const std::string unreadable = ReadHostFile(path, text);
    if (!unreadable.empty())
        return "cannot read profile " + path + ": " + unreadable;
    const std::string error = ApplyProfileText(personality, text);
    return error.empty() ? error : path + ": " + error;
}

}  // namespace qxsim
