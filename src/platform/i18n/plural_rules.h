#pragma once
// Which plural form a whole number takes in a language: the CLDR cardinal rules for integers (v = 0)
// of the languages the game ships, written out as small tables.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace ps::i18n {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

/// "zero", "one", "two", "few", "many", "other".
std::string_view PluralCategoryName(PluralCategory category);
/// The category a name stands for; nullopt for any other text.
std::optional<PluralCategory> PluralCategoryFromName(std::string_view name);

/// The form of the integer `n` in `language` ("en", "pt-BR", ...; only the part before '-' counts).
/// A language without rules here uses English's.
PluralCategory PluralCategoryOf(std::string_view language, int64_t n);
/// The categories whole numbers take in `language`.
std::span<const PluralCategory> PluralCategoriesOf(std::string_view language);
/// The forms a plural entry of `language` must spell out: those of PluralCategoriesOf, less "many"
/// where it only marks whole millions (French, Spanish, Italian, Portuguese), which "other" serves.
std::span<const PluralCategory> RequiredPluralCategories(std::string_view language);

}  // namespace ps::i18n
