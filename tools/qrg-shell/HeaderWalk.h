#pragma once
// Walking the header table the way the instrument walks its command tree: which keywords a
// position offers, and which keyword a header names.
#include <string>
#include <vector>

#include "tools/qrg-shell/HeaderTable.h"

// A header mnemonic as typed, in upper case, without its numeric suffix (OUTP2) or query mark.
std::string Mnemonic(const std::string& component);

// The keywords that may follow a position in the tree: the children of parentId at level
// (at level 0 every keyword but the common commands), and, through optional keywords, the
// children those would lead to.
void CollectVisible(const HeaderTable& table, int level, int parentId, std::vector<const HeaderKeyword*>& out);

// The keyword that the mnemonics (as Mnemonic gives them) name from the position level and
// parentId, each taken as the first visible keyword whose short or long form it is; nullptr
// when they name none.
const HeaderKeyword* FindKeyword(const HeaderTable& table, const std::vector<std::string>& mnemonics, int level,
                                 int parentId);
