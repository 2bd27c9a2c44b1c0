// The text size and reduced motion choices: what is read back from the store, what is kept.
#include "data/accessibility_options.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/memory_preferences.h"

namespace ps {
namespace {

TEST(AccessibilityOptions, StoredChoicesAreReadAndOnlyOfferedSizesKept) {
    struct Case {
        const char* name;
        void (*store)(MemoryPreferences&);
        int textSize;
        bool reducedMotion;
    };
    const std::vector<Case> cases = {
        {"nothing stored", [](MemoryPreferences&) {}, 100, false},
        {"150 and on", [](MemoryPreferences& p) { p.SetInt("TextSize", 150), p.SetInt("ReducedMotion", 1); },
         150, true},
        {"a size not offered", [](MemoryPreferences& p) { p.SetInt("TextSize", 130); }, 100, false},
        {"a text where a number belongs", [](MemoryPreferences& p) { p.SetString("TextSize", "125"); }, 100,
         false},
        {"motion neither 0 nor 1", [](MemoryPreferences& p) { p.SetInt("ReducedMotion", 7); }, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferences preferences;
        c.store(preferences);
        const AccessibilityOptions options(preferences);
        EXPECT_EQ(options.TextSizePercent(), c.textSize);
        EXPECT_EQ(options.ReducedMotion(), c.reducedMotion);
    }
}

TEST(AccessibilityOptions, ChoicesAreKeptAndAnnouncedOnce) {
    MemoryPreferences preferences;
    AccessibilityOptions options(preferences);
    int changes = 0;
    auto listening = options.onChanged.Subscribe([&] { ++changes; });
    EXPECT_FALSE(options.SetTextSize(175));
    EXPECT_TRUE(options.SetTextSize(125));
    EXPECT_TRUE(options.SetTextSize(125));  // the same again: no news
    options.SetReducedMotion(true);
    options.SetReducedMotion(true);
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(options.TextScale(), 1.25f);
    EXPECT_EQ(preferences.GetInt("TextSize"), 125);
    EXPECT_EQ(preferences.GetInt("ReducedMotion"), 1);
    EXPECT_TRUE(AccessibilityOptions(preferences).ReducedMotion());  // the next start reads it back
}

TEST(AccessibilityOptions, ReducedMotionIsReadFromTheEnginesBinding) {
    Engine engine;
    EXPECT_FALSE(ReducedMotion(engine));  // nothing bound: full motion
    MemoryPreferences preferences;
    AccessibilityOptions options(preferences);
    engine.container().BindInstance(options);
    EXPECT_FALSE(ReducedMotion(engine));
    options.SetReducedMotion(true);
    EXPECT_TRUE(ReducedMotion(engine));
    engine.container().Unbind(options);
}

}  // namespace
}  // namespace ps
