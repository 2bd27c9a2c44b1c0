#pragma once
// One language's string table: texts by key, read from `assets/i18n/<language>.json`. The file is
// one JSON object; a member is a key and either a text pattern or, for a text that counts
// something, an object of plural forms by CLDR category ({"one": "{count} floor", "other": ...}).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/i18n/plural_rules.h"

namespace ps::i18n {

/// One text of a table: a pattern, or plural forms (then `text` is empty).
struct TextEntry {
    std::string text;
    std::vector<std::pair<PluralCategory, std::string>> forms;
    bool IsPlural() const { return !forms.empty(); }
    /// The pattern for a count: the form of its category in `language`, else "other", else the first.
    const std::string& PatternFor(std::string_view language, int64_t count) const;
};

/// Something wrong in a table file: the file, the key ("" for the file as a whole) and what.
struct TableProblem {
    std::string file;
    std::string key;
    std::string what;
};

class StringTable {
  public:
    StringTable() = default;
    /// Reads the table of `language` from JSON `text`. Members that cannot be used (not a text, a bad
    /// pattern, an unknown plural category) are left out and each is added to `problems` under `file`.
    static StringTable Read(std::string_view text, std::string language, const std::string& file,
                            std::vector<TableProblem>& problems);
    /// Reads `file` (a regular file of at most 1 MiB); a file that cannot be read gives an empty table
    /// and one problem.
    static StringTable Load(const std::filesystem::path& file, std::string language,
                            std::vector<TableProblem>& problems);

    const std::string& language() const { return language_; }
    /// The entry of `key`, or null.
    const TextEntry* Find(std::string_view key) const;
    const std::map<std::string, TextEntry, std::less<>>& entries() const { return entries_; }

  private:
    std::string language_;
    std::map<std::string, TextEntry, std::less<>> entries_;
};

}  // namespace ps::i18n
