#include "app/level_replay.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "ads/applovin_ads.h"
#include "app/game_scene.h"
#include "battle/character.h"
#include "battle/floor_controller.h"
#include "battle/game_manager.h"
#include "battle/screen_flow_interface.h"
#include "battle/tower_controller.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/render/camera.h"
#include "screens/ui_manager.h"

namespace {

// Seconds of game time the replay waits for each step before it calls the level stuck.
constexpr float kAdWait = 30;
constexpr float kBlockerWait = 60;
constexpr float kSettleWait = 30;
constexpr float kEncounterWait = 60;
constexpr float kEndWait = 60;
// Largest gap between the live and the recorded power that still counts as equal: 12.005 against a
// recorded 12 passes, 12.02 is noted as a mismatch.
constexpr float kPowerTolerance = 0.01f;
constexpr int kDragFrames = 12;

// Answers the session's dialogs as the recorded solution says and notes the end screens.
class ReplayScreens : public IScreenFlow {
public:
    explicit ReplayScreens(const RecordedSolution& s) : solution(s) { RegisterAsCurrent(); }
    ~ReplayScreens() override { UnregisterAsCurrent(); }
    ReplayScreens(const ReplayScreens&) = delete;
    ReplayScreens& operator=(const ReplayScreens&) = delete;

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
    void ShowVictoryScreen(std::function<void(bool)>) override {}
    void ShowLoseScreen(bool, int) override {}
    void StartGame() override {}
    void BackToStart(bool) override {}
    void ShowCastleMap() override {}
    void StopVictoryWheel(std::function<void(int)> onStop) override { onStop(1); }

    const RecordedSolution& solution;
    std::function<void(int)> pendingPick;
    std::function<void(bool)> pendingUnlock;
};

FloorController* TargetFloor(Level& level, const LevelDrop& drop) {
    if (drop.tower < 0 || drop.tower >= static_cast<int>(level.Towers.size())) return nullptr;
    Tower& tower = level.Towers[static_cast<size_t>(drop.tower)];
    if (drop.added) {
        auto* controller = dynamic_cast<TowerController*>(tower.GO);
        if (!controller) return nullptr;
        const auto& added = controller->FloorAddMore();
        return *drop.added >= 0 && *drop.added < static_cast<int>(added.size()) ? added[static_cast<size_t>(*drop.added)]
                                                                                : nullptr;
    }
    if (!drop.floor || *drop.floor < 0 || *drop.floor >= static_cast<int>(tower.Floors.size())) return nullptr;
    Floor& floor = tower.Floors[static_cast<size_t>(*drop.floor)];
    if (!drop.child) return dynamic_cast<FloorController*>(floor.GO);
    if (*drop.child < 0 || *drop.child >= static_cast<int>(floor.floorChilds.size())) return nullptr;
    return dynamic_cast<FloorController*>(floor.floorChilds[static_cast<size_t>(*drop.child)].GO);
}

bool Settled(const Character& hero) { return hero.Dragable() && !hero.Interacting(); }
bool Ended() { return GameManager::GameWin().has_value(); }

// Uses the camera as it stands at the call, so the point goes stale when the camera moves.
ps::Vector2 ScreenOf(ps::Vector3 world) {
    const ps::Vector3 p = ps::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// %g drops trailing zeros and keeps six significant digits: 12 prints as "12", 12.5 as "12.5" and
// 1234567 as "1.23457e+06".
std::string PowerText(float power) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(power));
    return text;
}

ReplayResult Stuck(ReplayResult result, std::string message) {
    result.outcome = ReplayOutcome::Stuck;
    result.message = std::move(message);
    return result;
}

}  // namespace

const char* ReplayOutcomeName(ReplayOutcome outcome) {
    switch (outcome) {
        case ReplayOutcome::Won: return "won";
        case ReplayOutcome::Lost: return "lost";
        case ReplayOutcome::Stuck: return "stuck";
    }
    return "stuck";
}

ReplayResult PlayRecordedSolution(ps::HeadlessRunner& runner, GameScene& game, int levelIndex,
                                  const RecordedSolution& solution) {
    ReplayResult result;
    ReplayScreens screens(solution);  // after the boot, which forgets earlier screen flows
    runner.Step(5);
    if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(100000);
    const float startTime = runner.time().time;
    game.StartLevel(levelIndex);
    Level* level = GameManager::LoadedLevel();
    if (!level) return Stuck(result, "the level did not load");
    runner.Step(10);
    if (screens.pendingUnlock) {
        auto& ads = runner.engine().container().Resolve<AppLovinAds>();
        if (!runner.RunUntil([&] { return ads.IsRewardedAdsReady(); }, kAdWait))
            return Stuck(result, "no rewarded ad loaded for the unlock");
        std::exchange(screens.pendingUnlock, nullptr)(true);
        // The advertisement plays out behind the touch blocker; the level opens when it is gone.
        const bool opened = runner.RunUntil([&] {
            const ps::GameObject* blocker = UIManager::Instance()->touchBlocker.Get();
            return !blocker || !blocker->activeInHierarchy();
        }, kBlockerWait);
        if (!opened) return Stuck(result, "the touch blocker stayed up after the unlock");
    }
    screens.PickIfAsked();

    for (size_t i = 0; i < solution.drops.size(); ++i) {
        const LevelDrop& drop = solution.drops[i];
        const std::string name = DescribeDrop(drop);
        Character* hero = GameManager::Character();
        if (!hero) return Stuck(result, "no hero before " + name);
        if (!runner.RunUntil([&] { return Settled(*hero) || Ended(); }, kSettleWait))
            return Stuck(result, "the hero never became draggable before " + name);
        if (Ended()) return Stuck(result, "the level ended before " + name);
        runner.RunFor(1.0f);  // collapses, gates and camera pans settle
        FloorController* floor = TargetFloor(*level, drop);
        if (!floor) return Stuck(result, "no floor for " + name);
        const ps::Vector3 target = floor->transform().position() + ps::Vector3{0, floor->WorldSize().y * 0.5f, 0};
        runner.Drag(ScreenOf(hero->transform().position() + ps::Vector3{0, 1.0f, 0}), ScreenOf(target), kDragFrames);
        ++result.dropsPlayed;
        if (!runner.RunUntil([&] { return Settled(*hero) || Ended(); }, kEncounterWait))
            return Stuck(result, name + " never finished");
        if (Ended()) {
            if (!*GameManager::GameWin()) {
                result.outcome = ReplayOutcome::Lost;
                result.message = "lost at " + name;
                return result;
            }
            if (i + 1 < solution.drops.size())
                return Stuck(result, "won at " + name + " with drops of the solution left");
            break;
        }
        if (i < solution.powerAfter.size() &&
            std::fabs(hero->Point() - solution.powerAfter[i]) > kPowerTolerance)
            result.powerMismatches.push_back("after " + name + " the power is " + PowerText(hero->Point()) +
                                             ", recorded " + PowerText(solution.powerAfter[i]));
    }
    if (!runner.RunUntil(Ended, kEndWait)) return Stuck(result, "the level did not end after the last drop");
    result.secondsPlayed = runner.time().time - startTime;
    result.outcome = *GameManager::GameWin() ? ReplayOutcome::Won : ReplayOutcome::Lost;
    if (result.outcome == ReplayOutcome::Lost) result.message = "lost without a drop";
    return result;
}
