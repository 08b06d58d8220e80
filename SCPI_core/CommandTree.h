#pragma once
// The records that describe a command set as constant tables, one table per header depth
// (level), and the process-wide registry through which the tables reach the engine.
#include <atomic>
#include <mutex>
#include <cstdint>
#include <vector>

#include "SCPI_core/ErrorTable.h"
#include "SCPI_core/ParamValue.h"

class CGenericDevice;

// A command handler. params is the unit's decoded parameter list, the handler's to change;
// device is the session's device (also the response stream); info receives an instrument
// error through TranslateResult. Returns 0 or an SCPI error number.
using CommandHandler = int (*)(std::vector<ParamValue>& params, bool isQuery, CGenericDevice& device,
                               ErrorInfo& info);

// CommandSyntax::access bits: the forms a node has. A form may instead exist only while the
// session gives the IEEE 488.2 standard answer forms (QRG_ANSWERS_STANDARD); otherwise it is an
// undefined header, as a form the node lacks.
constexpr std::int32_t ACCESS_QUERY = 1;
constexpr std::int32_t ACCESS_SET = 2;
constexpr std::int32_t ACCESS_QUERY_STANDARD = 4;
constexpr std::int32_t ACCESS_SET_STANDARD = 8;

// The node has no form outside the standard answer forms.
inline bool IsStandardFormOnly(std::int32_t access)
{
    return (access & (ACCESS_QUERY | ACCESS_SET)) == 0 && (access & (ACCESS_QUERY_STANDARD | ACCESS_SET_STANDARD)) != 0;
}

// ParameterSpec::kind values; 2 behaves as SPEC_NUMBER and unknown kinds as SPEC_CHOICE.
constexpr std::int32_t SPEC_CHOICE = 3;
constexpr std::int32_t SPEC_NUMBER = 4;
constexpr std::int32_t SPEC_LIST = 5;
constexpr std::int32_t SPEC_STRING = 6;
constexpr std::int32_t SPEC_BLOCK = 7;

inline bool IsNumberSpec(std::int32_t kind)
{
    return kind == SPEC_NUMBER || kind == 2;
}

// ParameterSpec::flags bits (1 and 8 may appear in tables and mean nothing to the engine)
constexpr std::int32_t SPEC_KEYWORDS = 2;  // the choices may stand in place of a number
constexpr std::int32_t SPEC_OPTIONAL = 4;  // the parameter may be left out in the command form

struct ChoiceItem {
    const char* keyword;       // long form, lower case
    std::int32_t reserved;
    std::int32_t shortLength;  // first characters that form the short form; -1: none
};

struct UnitItem {
    const char* suffix;  // lower case, matched exactly
    double multiplier;
    // 0: a unit of the parameter's own scale, the number times the multiplier is the value.
    // Another value names a scale that the handler converts from (the number times the
    // multiplier is then in that scale's base unit), for units that no factor turns into the
    // parameter's, such as watts for a level in dBm. Handed to the handler as
    // ParamValue::unitKind.
    std::int32_t kind = 0;
};

struct ParameterSpec {
    std::int32_t kind;
    const ChoiceItem* choices;  // SPEC_CHOICE: the keywords; numbers: keywords allowed instead
    std::int32_t choiceCount;
    const UnitItem* units;
    std::int32_t unitCount;
    std::int32_t flags;
};

struct CommandSyntax {
    std::int32_t access;
    const ParameterSpec* specs;
    std::int32_t specCount;
};

struct CommandNode {
    const char* keyword;       // long form, lower case
    std::int32_t shortLength;  // first characters that form the short form; -1: none
    std::int32_t parentId;     // id of the parent node one level up (not used at level 0)
    std::int32_t id;           // children name it as their parentId; -1 for childless nodes
    std::int32_t optional;     // non-zero: may be left out of a header
    std::int32_t suffixMode;   // 1: a numeric suffix is ignored; else passed as VAL_SUFFIX
    CommandHandler handler;    // null for nodes that only lead to other nodes
    CommandSyntax syntax;
};

struct CommandLevel {
    const CommandNode* table;
    std::int32_t count;
};

// Levels registered at consecutive indices from 0. Written before any message runs (device
// construction); read by the engine without a lock. Capacity is fixed so that a read never
// races with a reallocation; registering identical values again writes nothing.
class LevelRegistry {
public:
    static constexpr std::int32_t kMaxLevels = 16;

    // A negative index is ignored; an index below Count() replaces that level; any other
    // index appends at the end (ignored once kMaxLevels levels exist).
    void Register(std::int32_t index, const CommandNode* table, std::int32_t count);

    std::int32_t Count() const { return m_nCount.load(std::memory_order_acquire); }
    // The level's nodes; an empty level for an index that is not registered.
    CommandLevel Level(std::int32_t index) const
    {
        return (index >= 0 && index < Count()) ? m_Levels[index] : CommandLevel{nullptr, 0};
    }

    // The registry the engine reads.
    static LevelRegistry& Global() { return s_Global; }

private:
    static LevelRegistry s_Global;

    // Sessions opened at the same time register the same levels at the same time: writers take
    // turns, so that only the first appends and the others find their levels in place. Readers
    // take no lock: a level is written before the count that makes it visible.
    std::mutex m_writeLock;
    CommandLevel m_Levels[kMaxLevels] = {};
    std::atomic<std::int32_t> m_nCount{0};
};

// Registers a level of the command set the engine matches against (LevelRegistry::Global()).
void RegisterLevel(std::int32_t index, const CommandNode* table, std::int32_t count);
