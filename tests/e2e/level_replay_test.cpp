// Plays every catalog level with its recorded solution through the real pointer path: press on the
// hero, drag over the floor, release, and wait for the encounter, until the level is won.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>

#include "ads/applovin_ads.h"
#include "app/game_scene.h"
#include "screens/ui_manager.h"
#include "battle/character.h"
#include "battle/floor_controller.h"
#include "battle/game_manager.h"
#include "battle/screen_flow_interface.h"
#include "battle/tower_controller.h"
#include "data/game_data_manager.h"
#include "model/level_solution_file.h"
#include "platform/base/data_dir.h"
#include "platform/base/settings.h"
#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// Answers the session's dialogs as the recorded solution says and notes the end screens.
class ReplayScreens : public IScreenFlow {
public:
    explicit ReplayScreens(const RecordedSolution& s) : solution(s) { RegisterAsCurrent(); }
    ~ReplayScreens() override { UnregisterAsCurrent(); }

    // The player pays when the dialog is up (a rewarded price needs an advertisement loaded first).
    void ShowUnlockLevel(const Data::Config::GameMoney&, std::function<void(bool)> decide) override {
        pendingUnlock = std::move(decide);
    }
    void HideUnlockLevel() override {}
    // The player taps a weapon a moment after the dialog opens.
    void ShowStartWeapon(const StartWeaponChoice&, const StartWeaponChoice&, std::function<void(int)> pick) override {
        pendingPick = std::move(pick);
    }
    void PickIfAsked() {
        if (auto pick = std::exchange(pendingPick, nullptr)) pick(solution.startWeapon.value_or(-1));
    }
    void HideStartWeapon() override {}
    void ShowInGameHUD() override {}
    void HideInGameHUD() override {}
    void ShowVictoryScreen(std::function<void(bool)>) override { victory = true; }
    void ShowLoseScreen(bool, int) override { lost = true; }
    void StartGame() override {}
    void BackToStart(bool) override {}
    void ShowCastleMap() override {}
    void StopVictoryWheel(std::function<void(int)> onStop) override { onStop(1); }

    const RecordedSolution& solution;
    std::function<void(int)> pendingPick;
    std::function<void(bool)> pendingUnlock;
    bool victory = false;
    bool lost = false;
};

RecordedSolution ReadSolution(int level) {
    std::ifstream in(ps::ResolveAssetsDir() / "solutions" / SolutionFileName(level));
    std::stringstream text;
    text << in.rdbuf();
    return ReadRecordedSolution(text.str());
}

FloorController* TargetFloor(Level& level, const LevelDrop& drop) {
    Tower& tower = level.Towers.at(drop.tower);
    if (drop.added) {
        auto* controller = dynamic_cast<TowerController*>(tower.GO);
        const auto& added = controller->FloorAddMore();
        return *drop.added < static_cast<int>(added.size()) ? added[*drop.added] : nullptr;
    }
    Floor& floor = tower.Floors.at(*drop.floor);
    if (drop.child) return dynamic_cast<FloorController*>(floor.floorChilds.at(*drop.child).GO);
    return dynamic_cast<FloorController*>(floor.GO);
}

class LevelReplay : public ::testing::TestWithParam<int> {
protected:
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    ps::HeadlessRunner runner{1234};
    ps::Settings settings;
    ps::MemoryPreferences preferences;

    bool Settled(Character& hero) { return hero.Dragable() && !hero.Interacting(); }
    ps::Vector2 ScreenOf(ps::Vector3 world) {
        const ps::Vector3 p = ps::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
};

TEST_P(LevelReplay, TheRecordedSolutionWinsThroughRealDrags) {
    const int index = GetParam();
    const RecordedSolution solution = ReadSolution(index);
    GameScene game(runner.engine(), settings, preferences,
                   {.dataDir = dir.Path(), .assetsDir = ps::ResolveAssetsDir()});
    ReplayScreens screens(solution);  // after the boot, which forgets earlier screen flows
    runner.Step(5);
    GameDataManager::Instance()->AddGold(100000);
    game.StartLevel(index);
    Level* level = GameManager::LoadedLevel();
    ASSERT_NE(level, nullptr);
    runner.Step(10);
    if (screens.pendingUnlock) {
        auto& ads = runner.engine().container().Resolve<AppLovinAds>();
        ASSERT_TRUE(runner.RunUntil([&] { return ads.IsRewardedAdsReady(); }, 30)) << "no rewarded ad loaded";
        std::exchange(screens.pendingUnlock, nullptr)(true);
        // The advertisement plays out behind the touch blocker; the level opens when it is gone.
        ASSERT_TRUE(runner.RunUntil([&] {
            const ps::GameObject* blocker = UIManager::Instance()->touchBlocker.Get();
            return !blocker || !blocker->activeInHierarchy();
        }, 60)) << "level " << index << ": the touch blocker stayed up";
    }
    screens.PickIfAsked();

    for (size_t i = 0; i < solution.drops.size(); ++i) {
        const LevelDrop& drop = solution.drops[i];
        Character* hero = GameManager::Character();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(runner.RunUntil([&] { return Settled(*hero) || GameManager::GameWin().has_value(); }, 30))
            << "level " << index << ": the hero never became draggable before " << DescribeDrop(drop);
        ASSERT_FALSE(GameManager::GameWin().has_value()) << "level " << index << " ended before " << DescribeDrop(drop);
        runner.RunFor(1.0f);  // collapses, gates and camera pans settle
        FloorController* floor = TargetFloor(*level, drop);
        ASSERT_NE(floor, nullptr) << "level " << index << ": no floor for " << DescribeDrop(drop);
        const ps::Vector3 target = floor->transform().position() + ps::Vector3{0, floor->WorldSize().y * 0.5f, 0};
        runner.Drag(ScreenOf(hero->transform().position() + ps::Vector3{0, 1.0f, 0}), ScreenOf(target), 12);
        ASSERT_TRUE(runner.RunUntil([&] { return Settled(*hero) || GameManager::GameWin().has_value(); }, 60))
            << "level " << index << ": " << DescribeDrop(drop) << " never finished";
        if (i < solution.powerAfter.size() && !GameManager::GameWin().has_value())
            EXPECT_NEAR(hero->Point(), solution.powerAfter[i], 0.01f)
                << "level " << index << " after " << DescribeDrop(drop);
    }
    ASSERT_TRUE(runner.RunUntil([&] { return GameManager::GameWin().has_value(); }, 60))
        << "level " << index << " did not end";
    EXPECT_TRUE(*GameManager::GameWin()) << "level " << index << " was lost";
}

INSTANTIATE_TEST_SUITE_P(Catalog, LevelReplay, ::testing::Range(0, 46));

}  // namespace
