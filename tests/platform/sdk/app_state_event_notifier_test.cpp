/*
 * Feeds focus and pause changes into the harness input, runs one frame after each, and compares
 * the states the notifier raised with an expected list. The fixture subscribes in its constructor,
 * so seen collects the states in the order they come.
 */
#include "platform/sdk/app_state_event_notifier.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/harness.h"

using namespace ps;

namespace {

using ps::AppState;

class AppStateNotifier : public ps::test::HarnessTest {
  protected:
    ps::AppStateEventNotifier notifier{input()};
    std::vector<AppState> seen;
    AppStateNotifier() {
        notifier.AppStateChanged.Add([this](AppState s) { seen.push_back(s); });
    }
};

TEST_F(AppStateNotifier, FocusAndMinimiseAreTheBackgroundAndOnlyChangesAreReported) {
    struct Fed {
        int focus;  // -1: nothing fed
        int pause;
    };
    // Lose focus, then minimise (one background); restore (foreground); lose and regain focus.
    for (const Fed s : {Fed{0, -1}, Fed{-1, 1}, Fed{-1, 0}, Fed{0, -1}, Fed{1, -1}}) {
        if (s.focus >= 0) input().FeedFocus(s.focus == 1);
        if (s.pause >= 0) input().FeedPause(s.pause == 1);
        Step(1);
    }
    // Five feeds give four entries. The minimise adds nothing because the state is already
    // Background, and the restore gives Foreground although no focus gain was fed.
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground, AppState::Background,
                                           AppState::Foreground}));
    notifier.Notify(AppState::Foreground);  // the test hook reports changes only, too
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(ps::AppStateName(AppState::Background), "Background");
}

}  // namespace
