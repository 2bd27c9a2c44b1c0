#pragma once
// The language the player reads: their own choice, kept under the preference "Language" (a language
// code such as "de"), else the system's preferred language, else English. The settings screen's
// language picker lists Languages() and calls Choose().
#include <string>
#include <string_view>
#include <vector>

#include "platform/i18n/language_choice.h"

namespace ps {

class PreferenceStore;
namespace i18n {
class Strings;
}

class LanguageSetting {
  public:
    static constexpr std::string_view kPreferenceKey = "Language";

    /// Both must outlive this.
    LanguageSetting(i18n::Strings& strings, PreferenceStore& preferences);

    /// The languages to offer, in order: code and name in the language itself ("Deutsch").
    const std::vector<i18n::LanguageInfo>& Languages() const;
    /// The code of the language shown now.
    const std::string& Current() const;
    /// Shows `code` from now on and keeps it as the player's choice (saved at once). False, and
    /// nothing changes, for a code the game does not ship.
    bool Choose(std::string_view code);
    /// Drops the player's choice and shows the system's language again.
    void FollowSystem();

    /// The language to start in: `forced` (the --lang of a test run) when not empty, else the stored
    /// choice, else the system's preferred locales, else English.
    static std::string StartLanguage(const std::vector<i18n::LanguageInfo>& languages,
                                     const PreferenceStore& preferences, std::string_view forced = {});

  private:
    i18n::Strings& strings;
    PreferenceStore& preferences;
};

}  // namespace ps
