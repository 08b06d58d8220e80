#pragma once
// The command headers an instrument understands, as completion sees them: a flat list of
// keywords, each knowing its level and its parent. Completion depends on this and nothing
// else, so it can be fed the generator's tables or a small table of its own in tests.
#include <string>
#include <vector>

struct HeaderKeyword {
    std::string longForm;   // upper case
    std::string shortForm;  // upper case; the long form when the keyword has no short form
    int level = 0;
    int id = -1;        // children name it as their parentId; -1: no children
    int parentId = -1;  // a keyword of the level above (unused at level 0)
    bool optional = false;  // may be left out of a header, so its children also sit one level up
    bool common = false;    // an IEEE 488.2 common command, written with a leading '*'
    std::string needs;      // the opt-in setting it works only in; empty: works as it is
    bool powerLevel = false;  // its command's number is a power level, which may be given in watts
};

using HeaderTable = std::vector<HeaderKeyword>;

// The generator's command set, taken from its command tree: the headers that lead to a command
// that works (CommandReference.h), without those that are always refused.
HeaderTable GeneratorHeaders();
