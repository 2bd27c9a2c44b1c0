#pragma once
// The player's answer to the privacy question asked at the first start: whether the game may record
// how it is played (analytics events) and use an attribution id. Kept under the preference
// "PrivacyConsent" ("granted" or "denied"); until the player answers, nothing is recorded, no id is
// made or looked up and no advertisement is shown. The game scene binds the one instance in the
// engine's container; what records or shows waits for Answered() or Granted(). Main thread only.
#include <optional>
#include <string_view>

#include "platform/base/event.h"

namespace ps {

class PreferenceStore;

enum class ConsentAnswer { Unanswered, Granted, Denied };

/// "granted", "denied" or "unanswered".
std::string_view ConsentAnswerName(ConsentAnswer answer);
/// Granted for "granted", Denied for "denied"; nullopt for anything else.
std::optional<ConsentAnswer> ParseConsentAnswer(std::string_view text);

class PrivacyConsent {
  public:
    static constexpr std::string_view kPreferenceKey = "PrivacyConsent";

    /// Reads the stored answer; a stored value that is neither answer counts as no answer (the
    /// question is asked again), with a warning. `preferences` must outlive this.
    explicit PrivacyConsent(PreferenceStore& preferences);
    PrivacyConsent(const PrivacyConsent&) = delete;
    PrivacyConsent& operator=(const PrivacyConsent&) = delete;

    ConsentAnswer Answer() const { return answer; }
    bool Answered() const { return answer != ConsentAnswer::Unanswered; }
    bool Granted() const { return answer == ConsentAnswer::Granted; }

    /// Keeps `to` (Granted or Denied; Unanswered is refused) and saves it at once, then raises
    /// onAnswerChanged when it differs from the answer before. A failed save keeps the answer for
    /// this run (and the store retries it at its next save), with a warning.
    void SetAnswer(ConsentAnswer to);

    /// The stored answer, read without keeping it (the program checks it before the game starts).
    static ConsentAnswer Stored(const PreferenceStore& preferences);

    ps::Event<ConsentAnswer> onAnswerChanged;

  private:
    PreferenceStore& preferences;
    ConsentAnswer answer = ConsentAnswer::Unanswered;
};

/// What waits for the answer asks these; without a consent service (a scene built by hand in a test)
/// everything goes ahead as it did before the question existed.
inline bool ConsentGranted(const PrivacyConsent* consent) {
    return !consent || consent->Granted();
}
inline bool ConsentAnswered(const PrivacyConsent* consent) {
    return !consent || consent->Answered();
}

}  // namespace ps
