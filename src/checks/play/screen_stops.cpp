#include "checks/play/screen_stops.h"

#include "analytics/check_force_update.h"
#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "boot/game_scene.h"
#include "boot/shown_taps.h"
#include "data/game_data_manager.h"
#include "model/game_money.h"
#include "platform/core/engine.h"
#include "platform/core/headless_runner.h"
#include "platform/core/scene.h"
#include "platform/i18n/strings.h"
#include "platform/sdk/ad_network.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/app_open_house_ad.h"
#include "platform/sdk/house_ad.h"
#include "platform/settings/settings.h"
#include "platform/time/local_clock.h"
#include "screens/dialogs/ui_unlock_level.h"
#include "screens/hud/objective_key.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/missing_gold_text.h"

namespace ps {

namespace {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

constexpr float kSettle = 1.5f;  // seconds for fades, slides and counters to come to rest

// Taps the shown object `name` as a finger would and lets the screen settle; false when none is shown.
bool Tap(HeadlessRunner& runner, const std::string& name) {
    for (GameObject* root : runner.scene().RootObjects())
        if (TapShown(runner, root, name)) {
            runner.RunFor(kSettle);
            return true;
        }
    return false;
}

std::string Lobby(HeadlessRunner& runner, GameScene& game, const char* screen) {
    if (!game.OpenLobbyScreen(screen)) return std::string("the lobby screen ") + screen + " does not open";
    runner.RunFor(kSettle);
    return {};
}

std::string Flow(HeadlessRunner& runner, const std::function<void(UIManager&)>& show) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return "no screen flow";
    show(*ui);
    runner.RunFor(kSettle);
    return {};
}

// The first free level whose objective is longest in English (enemies, girls and treasure), played
// from its start; its start weapon is declined as a player may.
std::string LongestObjectiveLevel(HeadlessRunner& runner, GameScene& game) {
    GameDataManager* data = GameDataManager::Instance();
    const auto* strings = runner.engine().container().TryResolve<i18n::Strings>();
    if (!data || !strings) return "no data service or string table";
    int best = -1;
    size_t longest = 0;
    for (int i = 0; i < data->GetAllLevel(); ++i) {
        const Level* level = data->GetLevelData(i);
        if (!level || level->UnlockCost.Type != GameCurrencyType::Free) continue;
        const size_t length = strings->Text(ObjectiveKey(level->Target, level->boss.hasBoss)).size();
        if (length > longest) best = i, longest = length;
    }
    if (best < 0) return "no level to play";
    game.StartLevel(best);
    runner.RunFor(kSettle);
    Tap(runner, "NoThanks");
    // Past the camera's preview of the towers, once the HUD is up.
    const auto hud = [] {
        UIManager* ui = UIManager::Instance();
        const GameObject* shown = ui ? ui->ingameHUD.Get() : nullptr;
        return shown && shown->activeInHierarchy();
    };
    if (!runner.RunUntil(hud, 30)) return "the HUD never came up";
    runner.RunFor(kSettle);
    return {};
}

std::string StartFirstLevel(HeadlessRunner& runner, GameScene& game) {
    game.StartLevel(0);
    runner.RunFor(kSettle);
    return {};
}

// A house advertisement of `format`, loaded and shown through the network as the ad adapter would.
std::string HouseAdvertisement(HeadlessRunner& runner, bool rewarded) {
    AdNetwork* network = runner.engine().container().TryResolve<AdNetwork>();
    Settings* settings = runner.engine().container().TryResolve<Settings>();
    if (!network || !settings) return "no ad network";
    const std::string unit =
        settings->GetString(rewarded ? ad_settings::kRewardedUnitId : ad_settings::kInterstitialUnitId);
    const auto ready = [&] {
        return rewarded ? network->IsRewardedAdReady(unit) : network->IsInterstitialReady(unit);
    };
    if (!runner.RunUntil(ready, 30)) return "no advertisement loaded";
    if (rewarded)
        network->ShowRewardedAd(unit);
    else
        network->ShowInterstitial(unit);
    runner.RunFor(1);
    return runner.scene().FindObjectOfType<HouseAd>() ? std::string() : "no advertisement on screen";
}

}  // namespace

const std::vector<ScreenStop>& ScreenStops() {
    static const std::vector<ScreenStop> stops = {
        {"lobby",
         [](HeadlessRunner& runner, GameScene&) {
             runner.RunFor(2 * kSettle);  // the banner comes in
             return std::string();
         }},
        {"shop", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "shop"); }},
        {"shop-armor",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "shop");
             return !error.empty() ? error : Tap(r, "ArmorTab") ? std::string() : "no armor tab";
         }},
        {"shop-weapons",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "shop");
             return !error.empty() ? error : Tap(r, "WeaponTab") ? std::string() : "no weapon tab";
         }},
        {"spin", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "spin"); }},
        {"spin-countdown",
         [](HeadlessRunner& r, GameScene& g) {
             if (GameDataManager* data = GameDataManager::Instance())
                 data->ChangeFreeSpinTime(LocalClock::NowTicks() + 30 * 60 * LocalClock::kTicksPerSecond);
             return Lobby(r, g, "spin");
         }},
        {"spin-new-skin",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "spin");
             if (!error.empty()) return error;
             LuckySpinScreen* spin = r.scene().FindObjectOfType<LuckySpinScreen>();
             if (!spin) return std::string("no lucky spin screen");
             spin->ShowClaimRewardScreen("Astronaut", Color::Hex(0xf1faee));
             r.RunFor(kSettle);
             return std::string();
         }},
        {"spin-gold-won",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "spin");
             if (!error.empty()) return error;
             LuckySpinScreen* spin = r.scene().FindObjectOfType<LuckySpinScreen>();
             if (!spin) return std::string("no lucky spin screen");
             spin->ShowClaimGold(2000);
             r.RunFor(kSettle);
             return std::string();
         }},
        {"shop-missing-gold",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "shop");
             UIManager* ui = UIManager::Instance();
             if (!error.empty() || !ui || !ui->mainScreen) return error.empty() ? "no lobby" : error;
             ui->mainScreen->ShowNotice(MissingGoldText(10000, 0));
             r.RunFor(kSettle);
             return std::string();
         }},
        {"castle-locked",
         [](HeadlessRunner& r, GameScene&) {
             UIManager* ui = UIManager::Instance();
             if (!ui || !ui->mainScreen) return std::string("no lobby");
             ui->mainScreen->ShowNotice(MainScreen::CastleLockedText());
             r.RunFor(kSettle);
             return std::string();
         }},
        {"settings", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "settings"); }},
        {"challenge", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "challenge"); }},
        {"castle", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "castle"); }},
        {"level", StartFirstLevel},
        {"level-longest-objective", LongestObjectiveLevel},
        {"unlock-gold",
         [](HeadlessRunner& r, GameScene&) {
             return Flow(r, [](UIManager& ui) {
                 ui.ShowUnlockLevel(GameMoney{GameCurrencyType::Gold, 250}, [](bool) {});
             });
         }},
        {"unlock-gold-missing",
         [](HeadlessRunner& r, GameScene&) {
             return Flow(r, [](UIManager& ui) {
                 ui.ShowUnlockLevel(GameMoney{GameCurrencyType::Gold, 10000}, [](bool) {});
                 if (ui.uiUnlockLevel) ui.uiUnlockLevel->UnlockLevel();
             });
         }},
        {"unlock-video",
         [](HeadlessRunner& r, GameScene&) {
             return Flow(r, [](UIManager& ui) {
                 ui.ShowUnlockLevel(GameMoney{GameCurrencyType::RewardedAds, 1}, [](bool) {});
             });
         }},
        {"start-weapon",
         [](HeadlessRunner& r, GameScene& g) {
             StartFirstLevel(r, g);
             return Flow(r, [](UIManager& ui) {
                 ui.ShowStartWeapon(StartWeaponChoice{{}, {GamePointMath::Mul, 2}},
                                    StartWeaponChoice{{}, {GamePointMath::Add, 50}}, [](int) {});
             });
         }},
        {"victory",
         [](HeadlessRunner& r, GameScene& g) {
             StartFirstLevel(r, g);
             return Flow(r, [](UIManager& ui) { ui.ShowVictoryScreen([](bool) {}); });
         }},
        {"lose",
         [](HeadlessRunner& r, GameScene& g) {
             StartFirstLevel(r, g);
             return Flow(r, [](UIManager& ui) { ui.ShowLoseScreen(false, 0); });
         }},
        {"no-video",
         [](HeadlessRunner& r, GameScene&) { return Flow(r, [](UIManager& ui) { ui.ShowNoAdsPanel(); }); }},
        {"save-failed",
         [](HeadlessRunner& r, GameScene&) {
             GameDataManager* data = GameDataManager::Instance();
             if (!data) return std::string("no data service");
             data->AddGold(10);  // a change of the record: its save fails
             r.RunFor(kSettle);
             return data->SaveFailing() ? std::string() : "the save did not fail";
         },
         false, true},
        {"update",
         [](HeadlessRunner& r, GameScene&) {
             CheckForceUpdate* check = r.scene().FindObjectOfType<CheckForceUpdate>();
             GameObject* screen = check ? check->forceUpdateScreen.Get() : nullptr;
             if (!screen) return std::string("no forced-update screen");
             screen->SetActive(true);  // as a remote "force_update" does
             r.RunFor(kSettle);
             return std::string();
         }},
        {"ad-interstitial", [](HeadlessRunner& r, GameScene&) { return HouseAdvertisement(r, false); }},
        {"ad-rewarded", [](HeadlessRunner& r, GameScene&) { return HouseAdvertisement(r, true); }},
        {"ad-app-open",
         [](HeadlessRunner& r, GameScene&) {
             const bool shown =
                 r.RunUntil([&] { return r.scene().FindObjectOfType<AppOpenHouseAd>() != nullptr; }, 30);
             r.RunFor(0.5f);
             return shown ? std::string() : "no app-open advertisement came";
         },
         true},
    };
    return stops;
}

}  // namespace ps
