#pragma once
// The words of a text, for checks that ask whether a text on screen came from a string table.
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ps::i18n {

class StringTable;

/// Whether the UTF-8 code point `c` is a letter of the scripts the tables use (Latin, Greek,
/// Cyrillic); signs such as × ÷ √ ✓ are not.
bool IsLetter(char32_t c);

/// The words of `text`: runs of two or more letters (a lone letter is a unit or a sign: "x2",
/// "2.7 M", "30m"). Invalid UTF-8 bytes end a word.
std::vector<std::string_view> WordsOf(std::string_view text);

/// Every word of every text of `table` (plain texts and plural forms).
std::set<std::string, std::less<>> TableWords(const StringTable& table);

}  // namespace ps::i18n
