#include "app/autoplay.h"
#include "boot/launch_ads.h"
#include "boot/privacy_question.h"
#include "boot/shown_taps.h"

#include <optional>
#include <ostream>
#include <string>

#include "app/autoplay_castle.h"
#include "battle/session/game_manager.h"
#include "checks/play/level_replay.h"
#include "data/game_data_manager.h"
#include "model/level_rules_solver.h"
#include "model/level_solution_file.h"
#include "platform/core/headless_runner.h"
#include "screens/lobby/main_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/transition_screen.h"

namespace ps {

namespace {

constexpr float kScreenWait = 60;  // game seconds a screen may take to appear

// An empty reference counts as not shown, so callers need no null test of their own.
bool Shown(const ps::ObjectRef& ref) {
    return ref.Get() && ref.Get()->activeInHierarchy();
}
bool Shown(const ps::Component* c) {
    return c && c->gameObject().activeInHierarchy();
}
bool Fading() {
    return TransitionScreen::Instance() && TransitionScreen::Instance()->IsTransitioning();
}

}  // namespace

int RunAutoplay(ps::HeadlessRunner& runner, int levels, std::ostream& out,
                std::optional<ConsentAnswer> consent) {
    UIManager* ui = UIManager::Instance();
    GameManager* session = GameManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    if (!ui || !session || !data) {
        out << "autoplay: the game scene has no screens\n";
        return 1;
    }
    auto stuck = [&](const std::string& why) {
        out << "autoplay: stuck at level " << data->GetLevel() << ": " << why << "\n";
        return 1;
    };
    if (PrivacyAnswerPoint(ConsentAnswer::Granted)) {
        if (!consent) return stuck("the privacy question is up and no answer was given (--consent)");
        AnswerPrivacyQuestion(runner, *consent);
        out << "privacy question: " << ConsentAnswerName(*consent) << std::endl;
    }
    WaitForLaunchAds(runner);
    for (int played = 0; played < levels; ++played) {
        // To a loaded level: from the castle map back to the lobby, then its play button.
        if (!runner.RunUntil(
                [&] {
                    if (!Fading() && Shown(ui->castleScreen)) {
                        out << PlayCastleVisit(runner) << "\n";
                        ps::TapShown(runner, ui->castleScreen.Get(), "Back");
                    }
                    return !Fading() && (GameManager::LoadedLevel() || Shown(ui->mainScreen));
                },
                kScreenWait))
            return stuck("neither the lobby nor a level came up");
        if (!GameManager::LoadedLevel() && !ps::TapShown(runner, &ui->mainScreen->gameObject(), "Play"))
            return stuck("the play button is not there");
        if (!runner.RunUntil([] { return GameManager::LoadedLevel() != nullptr; }, kScreenWait))
            return stuck("the level did not load");

        const int64_t levelNumber = session->CurrentLevelIndex();
        std::optional<RecordedSolution> recorded = BuiltInSolution(GameManager::LoadedLevel()->Index);
        if (!recorded) return stuck("no recorded solution");
        RecordedSolution& solution = *recorded;

        // The dialogs before play: pay for the level (or skip it when that cannot be paid), then the pick.
        bool skipped = false;
        while (!Shown(ui->ingameHUD)) {
            if (!runner.RunUntil([&] { return !Fading() && !Shown(ui->touchBlocker); }, kScreenWait))
                return stuck("an advertisement never ended");
            if (Shown(ui->noAdsPanel)) {
                ps::TapShown(runner, ui->noAdsPanel.Get(), "Close");
                if (ps::GameObject* pick = FindShown(ui->transform(), "SelectStartWeapon")) {
                    // No advertisement for the weapon: play on without it, by an order that wins so.
                    ps::TapShown(runner, pick, "NoThanks");
                    SolveOptions without;
                    without.startWeaponPicks = {std::nullopt};
                    solution.drops = SolveLevel(*GameManager::LoadedLevel(), without).drops;
                    continue;
                }
                // The level cannot be paid: go on without it.
                if (ps::GameObject* unlock = FindShown(ui->transform(), "UnlockLevel"))
                    skipped = ps::TapShown(runner, unlock, "Skip");
                break;
            }
            if (ps::GameObject* unlock = FindShown(ui->transform(), "UnlockLevel")) {
                if (!ps::TapShown(runner, unlock, "UnlockWithGold") &&
                    !ps::TapShown(runner, unlock, "UnlockWithAds"))
                    return stuck("no unlock button");
            } else if (ps::GameObject* pick = FindShown(ui->transform(), "SelectStartWeapon")) {
                const char* button = !solution.startWeapon        ? "NoThanks"
                                     : *solution.startWeapon == 0 ? "Weapon1"
                                                                  : "Weapon2";
                ps::TapShown(runner, pick, button);
            } else {
                runner.Step(5);
            }
            if (!GameManager::LoadedLevel()) break;
        }
        if (skipped || !GameManager::LoadedLevel()) {
            out << "level " << levelNumber + 1 << ": skipped (no advertisement to unlock it), gold "
                << data->PlayerGold() << std::endl;
            continue;
        }

        for (const LevelDrop& drop : solution.drops) {
            if (GameManager::GameWin().has_value()) break;
            std::string error;
            if (!DragHeroOnto(runner, drop, error)) return stuck(error);
            if (!WaitForEncounter(runner)) return stuck("an encounter never ended");
        }
        if (!runner.RunUntil([&] { return Shown(ui->victoryScreen) || Shown(ui->loseScreen); }, kScreenWait))
            return stuck("no victory or lose screen");
        const bool won = Shown(ui->victoryScreen);
        runner.Step(30);
        if (won)
            ps::TapShown(runner, ui->victoryScreen.Get(), "Continue");
        else
            ps::TapShown(runner, ui->loseScreen.Get(), "Restart");
        out << "level " << levelNumber + 1 << ": " << (won ? "won" : "lost") << ", gold "
            << data->PlayerGold() << std::endl;  // each line as it happens
    }
    runner.RunUntil([&] { return !Fading() && !Shown(ui->touchBlocker); }, kScreenWait);
    return 0;
}

}  // namespace ps
