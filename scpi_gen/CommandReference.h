#pragma once
// What the command tables do not say about each command of the generator: what it does,
// whether it works (always, never, or only in an opt-in setting), where the range of its
// number comes from, what MINimum, MAXimum and DEFault stand for, and the errors it can give
// beyond those every command can give. One entry per handler, kept beside the tables: the
// shell's completion reads which commands work, and tools/commands-doc writes
// docs/commands.md from the tables and these entries (a test checks that every handler of the
// tree has its entry and that the document is up to date).
#include <cstdint>
#include <vector>

#include "SCPI_core/CommandTree.h"

enum class Availability {
    Always,  // works in every setting
    OptIn,   // works only once the setting named in the entry is switched on
    Never,   // recognised but always refused: completion does not offer it
};

// CommandReference::fromInstrument bits: which of the command's values depend on the instrument
// (they are shown for the simulator's default personality).
constexpr unsigned kRangeFromInstrument = 1;    // the range, and what MINimum and MAXimum stand for
constexpr unsigned kStartUpFromInstrument = 2;  // the value after start-up

// The opt-in setting of the IEEE 488.2 answer forms (QRG_ATTR_ANSWERS; qrg-shell --standard),
// which the forms marked ACCESS_QUERY_STANDARD or ACCESS_SET_STANDARD need.
constexpr const char* kStandardAnswers = "standard answers";

struct CommandError {
    std::int32_t code;
    const char* when;
};

struct CommandReference {
    CommandHandler handler;
    const char* summary;
    Availability availability = Availability::Always;
    const char* setting = nullptr;  // OptIn: the setting it needs
    const char* range = nullptr;    // the number's range and where it comes from; none: no number
    const char* keywords = nullptr;  // what MINimum, MAXimum and DEFault stand for
    bool instrument = false;        // sends to the instrument, whose errors and the link's may come
    unsigned fromInstrument = 0;    // kRangeFromInstrument, kStartUpFromInstrument
    std::vector<CommandError> errors;
};

// Every handler of the generator's tree, in no particular order.
const std::vector<CommandReference>& GeneratorCommandReference();

// The entry of handler in the generator's reference, or nullptr.
const CommandReference* FindCommandReference(CommandHandler handler);
// The entry of handler in reference, or nullptr.
const CommandReference* FindCommandReference(const std::vector<CommandReference>& reference, CommandHandler handler);

// The errors every command can give, whatever it is (the engine's): code and when.
const std::vector<CommandError>& EngineErrors();
// The errors of every command that sends to the instrument.
const std::vector<CommandError>& InstrumentErrors();
