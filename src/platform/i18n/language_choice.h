#pragma once
// Which language the game speaks: the player's own choice, else the first of the system's preferred
// locales the game has a table for, else English.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ps::i18n {

/// A language the game ships: its code (the table's file name: "en", "pt-BR") and its name in
/// itself ("Deutsch"), as the language picker lists it.
struct LanguageInfo {
    std::string code;
    std::string name;
};

/// A preferred locale of the system: language ("pt") and country ("BR", may be empty).
struct Locale {
    std::string language;
    std::string country;
};

inline constexpr std::string_view kEnglish = "en";

/// The system's preferred locales, most wanted first (SDL_GetPreferredLocales: the desktop's
/// LANGUAGE, LC_ALL, LC_MESSAGES and LANG; in a browser navigator.languages). Empty when unknown.
std::vector<Locale> SystemPreferredLocales();

/// The code in `available` that `code` names, ignoring case and '_' for '-' ("PT_br" is "pt-BR"); a
/// bare language names its one regional table ("pt" is "pt-BR"). nullopt when none.
std::optional<std::string> MatchLanguage(std::span<const LanguageInfo> available, std::string_view code);

/// `chosen` when it names an available language, else the first preferred locale that does (its
/// language and country first, then the language alone), else English.
std::string ChooseLanguage(std::span<const LanguageInfo> available, std::string_view chosen,
                           std::span<const Locale> preferred);

}  // namespace ps::i18n
