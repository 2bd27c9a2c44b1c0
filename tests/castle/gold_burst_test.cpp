// The unlock burst: every coin flies, or a third of them with reduced motion, and all are gone after.
#include <gtest/gtest.h>

#include "castle/gold_burst.h"
#include "data/accessibility_options.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/services/memory_preferences.h"
#include "platform/tween/tween_manager.h"
#include "support/harness.h"

namespace ps::test {
namespace {

class GoldBurstTest : public HarnessTest {
  protected:
    TweenManager tweens{engine()};
    MemoryPreferences prefs;
    AccessibilityOptions options{prefs};

    int CoinsShown(const GoldBurst& burst) const {
        int shown = 0;
        for (int i = 0; i < burst.transform().childCount(); ++i)
            shown += burst.transform().GetChild(i)->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(GoldBurstTest, ReducedMotionThrowsAThirdOfTheCoins) {
    engine().container().BindInstance(options);
    GoldBurst& burst = scene().CreateObject("Burst").AddComponent<GoldBurst>();
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        options.SetReducedMotion(reduced);
        burst.Play();
        Step();
        EXPECT_EQ(CoinsShown(burst), reduced ? 5 : GoldBurst::kCoins);
        runner.RunFor(GoldBurst::kDuration + 0.1f);
        EXPECT_EQ(CoinsShown(burst), 0);
        EXPECT_FALSE(burst.playing());
    }
    engine().container().Unbind(options);
}

}  // namespace
}  // namespace ps::test
