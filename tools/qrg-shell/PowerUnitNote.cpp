#include "tools/qrg-shell/PowerUnitNote.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "SCPI_core/NumberText.h"
#include "SCPI_core/ProgramMessage.h"
#include "tools/qrg-shell/HeaderWalk.h"

const char* const kPowerUnitNote =
    "note: a power without a unit is set in dBm, even with UNIT:POW W, which changes only the answers; give watts "
    "with their unit (W, MW, UW, NW), or use --standard, where a power without a unit is in the UNIT:POW unit";

namespace {

constexpr char kBlanks[] = " \t\r\n";

// Whether one of the comma-separated parameters is a number without a unit (blanks inside a
// parameter count for nothing, as the instrument drops those between a number and its unit).
bool HoldsBareNumber(const std::string& parameters)
{
    std::string item;
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        if (i < parameters.size() && parameters[i] != ',') {
            if (std::strchr(kBlanks, parameters[i]) == nullptr) {
                item += parameters[i];
            }
            continue;
        }
        double value = 0;
        const char* end = item.data() + item.size();
        if (!item.empty() && ParseNumber(item.data(), end, value) == end) {
            return true;
        }
        item.clear();
    }
    return false;
}

std::vector<std::string> Mnemonics(const std::string& header)
{
    std::vector<std::string> mnemonics;
    for (std::size_t start = 0; start <= header.size();) {
        const std::size_t colon = std::min(header.find(':', start), header.size());
        mnemonics.push_back(Mnemonic(header.substr(start, colon - start)));
        start = colon + 1;
    }
    return mnemonics;
}

// Where the instrument looks for a unit's header: beside the previous header, or at the root.
struct Position {
    int level = 0;
    int parentId = -1;
};

}  // namespace

bool SetsPowerWithoutUnit(const std::string& line, const HeaderTable& headers)
{
    Position beside;
    for (std::size_t start = 0; start < line.size();) {
        bool lastUnit = false;
        const std::size_t end = FindUnitEnd(line.data(), start, line.size(), lastUnit);
        const std::string unit = line.substr(start, end - start);
        start = end + 1;
        const std::size_t first = unit.find_first_not_of(kBlanks);
        if (first == std::string::npos) {
            continue;
        }
        const std::size_t headerEnd = std::min(unit.find_first_of(kBlanks, first), unit.size());
        const std::string header = unit.substr(first, headerEnd - first);
        if (header[0] == '*') {
            beside = Position{};  // common commands lead back to the root
            continue;
        }
        const bool rooted = header[0] == ':';
        const std::vector<std::string> mnemonics = Mnemonics(rooted ? header.substr(1) : header);
        const Position order[] = {rooted ? Position{} : beside, rooted ? beside : Position{}};
        const HeaderKeyword* found = nullptr;
        for (const Position& at : order) {
            found = found != nullptr ? found : FindKeyword(headers, mnemonics, at.level, at.parentId);
        }
        if (found == nullptr) {
            continue;
        }
        beside = Position{found->level, found->parentId};
        if (found->powerLevel && header.back() != '?' && HoldsBareNumber(unit.substr(headerEnd))) {
            return true;
        }
    }
    return false;
}
