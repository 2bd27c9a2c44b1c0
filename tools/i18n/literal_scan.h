#pragma once
// The source check for texts left out of the string tables: literals with words handed straight to
// a label (SetText, AssignText, a TextLabelDef's .text), and string-table keys the English
// table does not have.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ps::i18n {

struct LiteralFinding {
    int line = 0;
    std::string text;  // the literal as it reads (escapes decoded)
    std::string what;
};

/// The findings in one C++ source text. `keys` are the English table's keys; a literal that looks
/// like a key of one of their groups ("lobby.play": a group before the first dot) must be one of them.
std::vector<LiteralFinding> ScanSource(std::string_view source,
                                       const std::set<std::string, std::less<>>& keys);

}  // namespace ps::i18n
