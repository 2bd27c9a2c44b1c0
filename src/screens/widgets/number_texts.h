#pragma once
// Amounts and durations as the player's language writes them: the game's own formatting
// (GameUtilities), with the language's decimal mark, abbreviations and time units from the string
// table. Without a table (or in English) the texts are GameUtilities' own.
#include <cstdint>
#include <string>

namespace ps {

namespace i18n {
class Strings;
}

/// An amount of gold: "2.7 M" in English, "2,7 Mio." in German.
std::string MoneyText(const i18n::Strings* strings, float amount);
/// A duration in ticks (100 ns): "01h 02m 05s" in English, "01ч 02м 05с" in Russian.
std::string DurationText(const i18n::Strings* strings, int64_t ticks);

}  // namespace ps
