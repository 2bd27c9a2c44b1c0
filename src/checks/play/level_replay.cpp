#include "checks/play/level_replay.h"
#include "boot/launch_ads.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>

#include "ads/applovin_ads.h"
#include "battle/controllers/character.h"
#include "battle/controllers/floor_controller.h"
#include "battle/controllers/tower_controller.h"
#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "boot/game_scene.h"
#include "checks/play/level_fit.h"
#include "data/game_data_manager.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/camera.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"

namespace ps {

namespace {

// Seconds of game time the replay waits for each step before it calls the level stuck.
constexpr float kAdWait = 30;
constexpr float kBlockerWait = 60;
constexpr float kSettleWait = 30;
constexpr float kEncounterWait = 60;
constexpr float kEndWait = 60;
constexpr float kPowerTolerance = 0.01f;
constexpr int kDragFrames = 12;

FloorController* TargetFloor(Level& level, const LevelDrop& drop) {
    if (drop.tower < 0 || drop.tower >= static_cast<int>(level.Towers.size())) return nullptr;
    Tower& tower = level.Towers[static_cast<size_t>(drop.tower)];
    if (drop.added) {
        auto* controller = dynamic_cast<TowerController*>(tower.GO);
        if (!controller) return nullptr;
        const auto& added = controller->FloorAddMore();
        return *drop.added >= 0 && *drop.added < static_cast<int>(added.size())
                   ? added[static_cast<size_t>(*drop.added)]
                   : nullptr;
    }
    if (!drop.floor || *drop.floor < 0 || *drop.floor >= static_cast<int>(tower.Floors.size()))
        return nullptr;
    Floor& floor = tower.Floors[static_cast<size_t>(*drop.floor)];
    if (!drop.child) return dynamic_cast<FloorController*>(floor.GO);
    if (*drop.child < 0 || *drop.child >= static_cast<int>(floor.floorChilds.size())) return nullptr;
    return dynamic_cast<FloorController*>(floor.floorChilds[static_cast<size_t>(*drop.child)].GO);
}

bool Settled(const Character& hero) {
    return hero.Dragable() && !hero.Interacting();
}
bool Ended() {
    return GameManager::GameWin().has_value();
}

ps::Vector2 ScreenOf(const ps::Scene& scene, ps::Vector3 world) {
    const ps::Vector3 p = ps::Camera::MainOf(scene)->WorldToScreenPoint(world);
    return {p.x, p.y};
}

std::string PowerText(float power) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(power));
    return text;
}

}  // namespace

const char* ReplayOutcomeName(ReplayOutcome outcome) {
    switch (outcome) {
        case ReplayOutcome::Won:
            return "won";
        case ReplayOutcome::Lost:
            return "lost";
        case ReplayOutcome::Stuck:
            return "stuck";
    }
    return "stuck";
}

// Answers the session's dialogs as the recorded solution says and notes the end screens.
class RecordedPlay::Screens : public ScreenFlow {
  public:
    explicit Screens(const RecordedSolution& s) : solution(s), asScreenFlow(*this) {}
    Screens(const Screens&) = delete;
    Screens& operator=(const Screens&) = delete;

    // The player pays when the dialog is up (a rewarded price needs an advertisement loaded first).
    void ShowUnlockLevel(const Data::Config::GameMoney&, std::function<void(bool)> decide) override {
        pendingUnlock = std::move(decide);
    }
    void HideUnlockLevel() override {}
    // The player taps a weapon a moment after the dialog opens.
    void ShowStartWeapon(const StartWeaponChoice&, const StartWeaponChoice&,
                         std::function<void(int)> pick) override {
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
    ps::CurrentInstance<ScreenFlow> asScreenFlow;
    std::function<void(int)> pendingPick;
    std::function<void(bool)> pendingUnlock;
};

RecordedPlay::RecordedPlay(ps::HeadlessRunner& runner_, GameScene& game_, const RecordedSolution& solution_)
    : runner(runner_), game(game_), solution(solution_), screens(std::make_unique<Screens>(solution_)) {}

RecordedPlay::~RecordedPlay() = default;

bool RecordedPlay::Fail(ReplayOutcome outcome, std::string message) {
    failed = true;
    result.outcome = outcome;
    result.message = std::move(message);
    return false;
}

bool RecordedPlay::Start(int levelIndex) {
    runner.Step(5);
    WaitForLaunchAds(runner);
    if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(100000);
    startTime = runner.time().time;
    game.StartLevel(levelIndex);
    // The lobby's play button takes the lobby away; starting straight into a level leaves it on top,
    // where it would catch the drags.
    if (UIManager* ui = UIManager::Instance(); ui && ui->mainScreen)
        ui->mainScreen->gameObject().SetActive(false);
    if (!GameManager::LoadedLevel()) return Fail(ReplayOutcome::Stuck, "the level did not load");
    runner.Step(10);
    if (screens->pendingUnlock) {
        auto& ads = runner.engine().container().Resolve<AppLovinAds>();
        if (!runner.RunUntil([&] { return ads.IsRewardedAdsReady(); }, kAdWait))
            return Fail(ReplayOutcome::Stuck, "no rewarded ad loaded for the unlock");
        std::exchange(screens->pendingUnlock, nullptr)(true);
        // The advertisement plays out behind the touch blocker; the level opens when it is gone.
        const bool opened = runner.RunUntil(
            [&] {
                const ps::GameObject* blocker = UIManager::Instance()->touchBlocker.Get();
                return !blocker || !blocker->activeInHierarchy();
            },
            kBlockerWait);
        if (!opened) return Fail(ReplayOutcome::Stuck, "the touch blocker stayed up after the unlock");
    }
    screens->PickIfAsked();
    return true;
}

bool RecordedPlay::DropsLeft() const {
    return !failed && next < solution.drops.size();
}

bool DragHeroOnto(ps::HeadlessRunner& runner, const LevelDrop& drop, std::string& error,
                  const std::function<void(FloorController&)>& beforeDrag) {
    const std::string name = DescribeDrop(drop);
    Character* hero = GameManager::Character();
    Level* level = GameManager::LoadedLevel();
    if (!hero || !level) {
        error = "no hero before " + name;
        return false;
    }
    if (!runner.RunUntil([&] { return Settled(*hero) || Ended(); }, kSettleWait)) {
        error = "the hero never became draggable before " + name;
        return false;
    }
    if (Ended()) {
        error = "the level ended before " + name;
        return false;
    }
    runner.RunFor(1.0f);  // collapses, gates and camera pans settle
    FloorController* floor = TargetFloor(*level, drop);
    if (!floor) {
        error = "no floor for " + name;
        return false;
    }
    if (beforeDrag) beforeDrag(*floor);
    const ps::Vector3 target = floor->transform().position() + ps::Vector3{0, floor->WorldSize().y * 0.5f, 0};
    runner.Drag(ScreenOf(runner.scene(), hero->transform().position() + ps::Vector3{0, 1.0f, 0}),
                ScreenOf(runner.scene(), target), kDragFrames);
    return true;
}

bool WaitForEncounter(ps::HeadlessRunner& runner) {
    Character* hero = GameManager::Character();
    return runner.RunUntil([&] { return Ended() || !hero || Settled(*hero); }, kEncounterWait);
}

bool RecordedPlay::ReleaseNextDrop() {
    if (!DropsLeft()) return false;
    std::string error;
    const std::string name = DescribeDrop(solution.drops[next]);
    const auto inView = [&](FloorController& floor) {
        const std::string problem = CheckDropInView(floor);
        if (!problem.empty()) result.offScreen.push_back(name + ": " + problem);
    };
    if (!DragHeroOnto(runner, solution.drops[next], error, inView)) return Fail(ReplayOutcome::Stuck, error);
    ++next;
    ++result.dropsPlayed;
    return true;
}

bool RecordedPlay::FinishEncounter() {
    if (failed || next == 0) return false;
    const size_t i = next - 1;
    const std::string name = DescribeDrop(solution.drops[i]);
    Character* hero = GameManager::Character();
    if (!hero) return Fail(ReplayOutcome::Stuck, "no hero after " + name);
    if (!runner.RunUntil([&] { return Settled(*hero) || Ended(); }, kEncounterWait))
        return Fail(ReplayOutcome::Stuck, name + " never finished");
    if (Ended()) {
        if (!*GameManager::GameWin()) return Fail(ReplayOutcome::Lost, "lost at " + name);
        if (next < solution.drops.size())
            return Fail(ReplayOutcome::Stuck, "won at " + name + " with drops of the solution left");
        return true;
    }
    if (i < solution.powerAfter.size() && std::fabs(hero->Point() - solution.powerAfter[i]) > kPowerTolerance)
        result.powerMismatches.push_back("after " + name + " the power is " + PowerText(hero->Point()) +
                                         ", recorded " + PowerText(solution.powerAfter[i]));
    return true;
}

ReplayResult RecordedPlay::Finish() {
    if (failed) return result;
    if (DropsLeft()) {
        Fail(ReplayOutcome::Stuck,
             std::to_string(solution.drops.size() - next) + " drops of the solution were not played");
        return result;
    }
    if (!runner.RunUntil(Ended, kEndWait)) {
        Fail(ReplayOutcome::Stuck, "the level did not end after the last drop");
        return result;
    }
    result.secondsPlayed = runner.time().time - startTime;
    result.outcome = *GameManager::GameWin() ? ReplayOutcome::Won : ReplayOutcome::Lost;
    if (result.outcome == ReplayOutcome::Lost) result.message = "lost without a drop";
    return result;
}

ReplayResult PlayRecordedSolution(ps::HeadlessRunner& runner, GameScene& game, int levelIndex,
                                  const RecordedSolution& solution) {
    RecordedPlay play(runner, game, solution);
    if (!play.Start(levelIndex)) return play.Result();
    while (play.DropsLeft())
        if (!play.ReleaseNextDrop() || !play.FinishEncounter()) return play.Result();
    return play.Finish();
}

std::optional<RecordedSolution> BuiltInSolution(int levelIndex) {
    std::ifstream in(ps::ResolveAssetsDir() / "solutions" / SolutionFileName(levelIndex));
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    try {
        return ReadRecordedSolution(text.str());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace ps
