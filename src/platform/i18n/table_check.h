#pragma once
// The designer check of the shipped string tables: every language against English.
#include <filesystem>
#include <vector>

#include "platform/i18n/string_table.h"

namespace ps::i18n {

/// Reads `dir/languages.json` and every table it names and reports, with file and key: files that
/// cannot be read and entries that cannot be used; keys English has and a language lacks (they show
/// in English) and keys English lacks (never shown); placeholders a translation names that English
/// does not (the game never fills them); plural entries without a form the language needs, and
/// entries that are plural in one table and plain in the other.
std::vector<TableProblem> CheckStringTables(const std::filesystem::path& dir);

}  // namespace ps::i18n
