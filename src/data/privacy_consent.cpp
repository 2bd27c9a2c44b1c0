#include "data/privacy_consent.h"

#include <string>

#include "platform/log/log.h"
#include "platform/services/preference_store.h"

namespace ps {

std::string_view ConsentAnswerName(ConsentAnswer answer) {
    switch (answer) {
        case ConsentAnswer::Granted:
            return "granted";
        case ConsentAnswer::Denied:
            return "denied";
        case ConsentAnswer::Unanswered:
            break;
    }
    return "unanswered";
}

std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text) {
    if (text == "granted") return ConsentAnswer::Granted;
    if (text == "denied") return ConsentAnswer::Denied;
    return std::nullopt;
}

ConsentAnswer PrivacyConsent::Stored(const PreferenceStore& preferences) {
    if (!preferences.HasString(kPreferenceKey)) return ConsentAnswer::Unanswered;
    return ParseConsentAnswer(preferences.GetString(kPreferenceKey)).value_or(ConsentAnswer::Unanswered);
}

PrivacyConsent::PrivacyConsent(PreferenceStore& preferences_) : preferences(preferences_) {
    answer = Stored(preferences);
    if (answer == ConsentAnswer::Unanswered && preferences.HasKey(kPreferenceKey))
        ps::log::Warning(std::string(kPreferenceKey) +
                         " holds neither \"granted\" nor \"denied\"; the privacy question is asked again");
}

void PrivacyConsent::SetAnswer(ConsentAnswer to) {
    if (to == ConsentAnswer::Unanswered) {
        ps::log::Warning("The privacy answer can only be changed to granted or denied");
        return;
    }
    const bool changed = to != answer;
    answer = to;
    preferences.SetString(kPreferenceKey, ConsentAnswerName(to));
    if (!preferences.Save())
        ps::log::Warning("The privacy answer could not be saved; it holds for this run and is saved later");
    ps::log::Info("Privacy: recording and attribution " +
                  std::string(to == ConsentAnswer::Granted ? "allowed" : "declined"));
    if (changed) onAnswerChanged.Invoke(to);
}

}  // namespace ps
