#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/session/game_manager.h"
#include "platform/ui/text.h"
#include "screens/widgets/bind_text_with_gold.h"
#include "screens/widgets/bind_text_with_level.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

class LabelTest : public ps::test::WidgetScene {
  protected:
    template <class Binding>
    ps::ui::Text& Label(const char* name, const std::function<void(Binding&)>& configure = {}) {
        ps::ui::Text* text = nullptr;
        Element(name, {}, {300, 80}, [&](ps::GameObject& o) {
            text = &o.AddComponent<ps::ui::Text>();
            Binding& binding = o.AddComponent<Binding>();
            if (configure) configure(binding);
        });
        return *text;
    }
    /// Connects a session whose reward-choice event is `pending` (may be null) and whose level is `level`.
    void Session(int32_t level) {
        GameSessionLink::Connect({.loadedLevel = {},
                                  .currentLevel = [level] { return level; },
                                  .onGameRewardSelected = [this] { return pending.get(); }});
    }

    std::unique_ptr<ps::Event<>> pending;
};

TEST_F(LabelTest, GoldLabelShowsTheAbbreviatedBalanceAndFollowsChanges) {
    data->AddGold(950);
    auto& text = Label<BindTextWithGold>("Gold");
    EXPECT_EQ(text.text(), "950");
    data->AddGold(2'700'000 - 950);
    EXPECT_EQ(text.text(), "2.7 M");
}

TEST_F(LabelTest, CountingGoldLabelClimbsToARiseAndDropsAtOnce) {
    data->AddGold(100);
    auto& text = Label<BindTextWithGold>("Gold", [](BindTextWithGold& b) { b.countUpSeconds = 1; });
    runner.Step();
    EXPECT_EQ(text.text(), "100");
    data->AddGold(900);
    EXPECT_EQ(text.text(), "100") << "the climb has just begun";
    runner.RunFor(0.5f);
    const int halfway = std::stoi(text.text());
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 1000);
    runner.RunFor(0.6f);
    EXPECT_EQ(text.text(), "1000");
    data->AddGold(-400);
    EXPECT_EQ(text.text(), "600") << "a price paid shows at once";
}

TEST_F(LabelTest, DelayedGoldLabelWaitsForTheRewardChoiceOnceOnly) {
    data->AddGold(100);
    auto& delayed =
        Label<BindTextWithGold>("Victory gold", [](BindTextWithGold& b) { b.delayAtGameWon = true; });
    auto& plain = Label<BindTextWithGold>("Lobby gold");
    Session(3);

    // The won level pays while the choice is open: only the plain label moves.
    pending = std::make_unique<ps::Event<>>();
    data->AddGold(50);
    data->AddGold(50);
    delayed.gameObject().SetActive(false);
    delayed.gameObject().SetActive(true);
    EXPECT_EQ(delayed.text(), "100");
    EXPECT_EQ(plain.text(), "200");

    pending->Invoke();
    EXPECT_EQ(delayed.text(), "200");
    // Registered once however often it was asked: a second firing writes nothing.
    delayed.SetText("stale");
    pending->Invoke();
    EXPECT_EQ(delayed.text(), "stale");
    pending.reset();

    // No choice pending: the delayed label updates at once.
    data->AddGold(1);
    EXPECT_EQ(delayed.text(), "201");
}

TEST_F(LabelTest, AWaitOnADroppedEventOrForADestroyedLabelDoesNothing) {
    auto& delayed =
        Label<BindTextWithGold>("Victory gold", [](BindTextWithGold& b) { b.delayAtGameWon = true; });
    Session(0);
    auto first = std::make_unique<ps::Event<>>();
    pending = std::make_unique<ps::Event<>>();
    std::swap(first, pending);
    data->AddGold(10);  // waits on `first`
    std::swap(first, pending);
    data->AddGold(10);  // the next win's event replaced it: waits on the new one
    delayed.SetText("before");
    first->Invoke();
    EXPECT_EQ(delayed.text(), "before");
    pending->Invoke();
    EXPECT_EQ(delayed.text(), "20");

    data->AddGold(5);
    runner.scene().Destroy(delayed.gameObject());
    Step();
    pending->Invoke();  // the label is gone: nothing to write, no crash
    SUCCEED();
}

TEST_F(LabelTest, LevelLabelCountsFromOneAndShowsTheChallengeIndexInAChallenge) {
    auto& text = Label<BindTextWithLevel>("Level");
    EXPECT_EQ(text.text(), "Level 1");  // no session yet: the player's own level
    data->ReachLevel(4);
    EXPECT_EQ(text.text(), "Level 5");

    Session(7);  // e.g. challenge entry 7, whatever catalog level it plays
    text.gameObject().SetActive(false);
    text.gameObject().SetActive(true);
    EXPECT_EQ(text.text(), "Level 8");
}

TEST_F(LabelTest, LevelLabelThatStaysUpShowsEachLoadedLevel) {
    auto& text = Label<BindTextWithLevel>("Level");
    EXPECT_EQ(text.text(), "Level 1");
    Session(4);  // a level started straight away, the HUD never hidden in between
    GameManager::OnGameLoaded().Invoke();
    EXPECT_EQ(text.text(), "Level 5");
}

TEST_F(LabelTest, LabelsWithoutTextWarnAndStayQuiet) {
    ps::log::Capture capture;
    Element("Bare", {}, {10, 10}, [](ps::GameObject& o) {
        o.AddComponent<BindTextWithGold>();
        o.AddComponent<BindTextWithLevel>();
    });
    data->AddGold(5);
    data->ReachLevel(2);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "has no Text"), 2);
}

}  // namespace
