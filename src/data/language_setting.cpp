#include "data/language_setting.h"

#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/services/preference_store.h"

namespace ps {

LanguageSetting::LanguageSetting(i18n::Strings& strings_, PreferenceStore& preferences_)
    : strings(strings_), preferences(preferences_) {}

const std::vector<i18n::LanguageInfo>& LanguageSetting::Languages() const {
    return strings.Languages();
}

const std::string& LanguageSetting::Current() const {
    return strings.Language();
}

bool LanguageSetting::Choose(std::string_view code) {
    const auto matched = i18n::MatchLanguage(strings.Languages(), code);
    if (!matched) return false;
    strings.SetLanguage(*matched);
    preferences.SetString(kPreferenceKey, *matched);
    if (!preferences.Save()) ps::log::Warning("The language choice could not be saved");
    return true;
}

void LanguageSetting::FollowSystem() {
    preferences.DeleteKey(kPreferenceKey);
    if (!preferences.Save()) ps::log::Warning("The language choice could not be saved");
    strings.SetLanguage(i18n::ChooseLanguage(strings.Languages(), {}, i18n::SystemPreferredLocales()));
}

std::string LanguageSetting::StartLanguage(const std::vector<i18n::LanguageInfo>& languages,
                                           const PreferenceStore& preferences, std::string_view forced) {
    if (!forced.empty()) return i18n::ChooseLanguage(languages, forced, {});
    const std::string stored =
        preferences.HasString(kPreferenceKey) ? preferences.GetString(kPreferenceKey) : std::string();
    return i18n::ChooseLanguage(languages, stored, i18n::SystemPreferredLocales());
}

}  // namespace ps
