// The privacy answer: what a stored value reads as, what is kept and told.
#include "data/privacy_consent.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"

namespace ps {
namespace {

TEST(PrivacyConsent, AStoredValueIsAnAnswerOnlyWhenItIsOne) {
    struct Case {
        const char* name;
        void (*store)(MemoryPreferences&);
        ConsentAnswer answer;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"a new player", [](MemoryPreferences&) {}, ConsentAnswer::Unanswered, 0},
        {"granted", [](MemoryPreferences& p) { p.SetString("PrivacyConsent", "granted"); },
         ConsentAnswer::Granted, 0},
        {"denied", [](MemoryPreferences& p) { p.SetString("PrivacyConsent", "denied"); },
         ConsentAnswer::Denied, 0},
        {"another word", [](MemoryPreferences& p) { p.SetString("PrivacyConsent", "Granted"); },
         ConsentAnswer::Unanswered, 1},
        {"a number", [](MemoryPreferences& p) { p.SetInt("PrivacyConsent", 1); }, ConsentAnswer::Unanswered,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferences preferences;
        c.store(preferences);
        ps::log::Capture log;
        const PrivacyConsent consent(preferences);
        EXPECT_EQ(consent.Answer(), c.answer);
        EXPECT_EQ(PrivacyConsent::Stored(preferences), c.answer);
        EXPECT_EQ(log.Count(ps::log::Level::Warning, "the privacy question is asked again"), c.warnings);
    }
}

TEST(PrivacyConsent, AnAnswerIsKeptAndToldWhenItChanges) {
    MemoryPreferences preferences;
    PrivacyConsent consent(preferences);
    std::vector<ConsentAnswer> told;
    auto listening = consent.onAnswerChanged.Subscribe([&](ConsentAnswer a) { told.push_back(a); });
    consent.SetAnswer(ConsentAnswer::Unanswered);  // no way back to no answer
    EXPECT_FALSE(consent.Answered());
    consent.SetAnswer(ConsentAnswer::Denied);
    consent.SetAnswer(ConsentAnswer::Denied);
    consent.SetAnswer(ConsentAnswer::Granted);
    EXPECT_EQ(told, (std::vector<ConsentAnswer>{ConsentAnswer::Denied, ConsentAnswer::Granted}));
    EXPECT_EQ(preferences.GetString("PrivacyConsent"), "granted");
    EXPECT_TRUE(PrivacyConsent(preferences).Granted());  // the next start reads it back
}

}  // namespace
}  // namespace ps
