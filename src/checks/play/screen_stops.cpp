#include "checks/play/screen_stops.h"

#include "analytics/check_force_update.h"
#include "battle/session/game_manager.h"
#include "battle/session/screen_flow.h"
#include "boot/game_scene.h"
#include "boot/privacy_question.h"
#include "boot/shown_taps.h"
#include "checks/play/level_replay.h"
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
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "screens/dialogs/ui_unlock_level.h"
#include "screens/hud/objective_key.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/celebration.h"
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

// The first level lost as a player loses it: the hero (5) dropped straight onto the upper enemy (6).
std::string LoseToAStrongerEnemy(HeadlessRunner& runner, GameScene& game) {
    StartFirstLevel(runner, game);
    std::string error;
    if (!DragHeroOnto(runner, LevelDrop{.tower = 1, .floor = 1, .child = std::nullopt, .added = std::nullopt},
                      error))
        return error;
    const auto lost = [] {
        UIManager* ui = UIManager::Instance();
        const GameObject* shown = ui ? ui->loseScreen.Get() : nullptr;
        return shown && shown->activeInHierarchy();
    };
    if (!runner.RunUntil(lost, 30)) return "the level was not lost";
    runner.RunFor(kSettle);
    return {};
}

// Buys the first item the shop sells for gold, with gold enough: the purchase's celebration.
std::string BuyInTheShop(HeadlessRunner& runner, GameScene& game) {
    if (GameDataManager* data = GameDataManager::Instance()) data->AddGold(5000);
    std::string error = Lobby(runner, game, "shop");
    if (!error.empty()) return error;
    for (GameObject* root : runner.scene().RootObjects())
        if (TapShown(runner, root, "UnlockWithGold")) {
            runner.RunFor(0.6f);  // the card is up, the confetti flying
            return {};
        }
    return "nothing to buy with gold";
}

// Settings > Privacy > Delete my data with the progress reset chosen (its warning up), and confirmed
// when `confirm` (the notice that it is done).
std::string DeleteData(HeadlessRunner& runner, GameScene& game, bool confirm) {
    std::string error = Lobby(runner, game, "privacy");
    if (!error.empty()) return error;
    if (!Tap(runner, "DeleteMyData")) return "no Delete my data button";
    if (!Tap(runner, "ResetProgressOff")) return "no reset progress switch";
    if (confirm && !Tap(runner, "Delete")) return "no Delete button";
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
                 data->ChangeFreeSpinTime(LocalClock::NowTicks() + LocalClock::FromSeconds(int64_t{30} * 60));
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
        {"privacy", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "privacy"); }},
        {"delete-data", [](HeadlessRunner& r, GameScene& g) { return DeleteData(r, g, false); }},
        {"data-deleted", [](HeadlessRunner& r, GameScene& g) { return DeleteData(r, g, true); }},
        {"credits", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "credits"); }},
        {"language", [](HeadlessRunner& r, GameScene& g) { return Lobby(r, g, "language"); }},
        {"pause",
         [](HeadlessRunner& r, GameScene& g) {
             StartFirstLevel(r, g);
             return Tap(r, "Pause") ? std::string() : "no pause button";
         }},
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
        {"lose-stronger-enemy", LoseToAStrongerEnemy},
        {"lose-trap",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = LoseToAStrongerEnemy(r, g);
             if (!error.empty()) return error;
             // The trap's wording in the same place (no early level ends in a trap).
             UIManager* ui = UIManager::Instance();
             GameObject* screen = ui ? ui->loseScreen.Get() : nullptr;
             Transform* message = screen ? screen->transform().Find("Message") : nullptr;
             ui::Text* text = message ? message->gameObject().GetComponent<ui::Text>() : nullptr;
             if (!text) return std::string("no lose message");
             ui::Localize(*text, "lose.message_trap");
             return std::string();
         }},
        {"shop-purchase", BuyInTheShop},
        {"spin-prize",
         [](HeadlessRunner& r, GameScene& g) {
             std::string error = Lobby(r, g, "spin");
             if (!error.empty()) return error;
             if (!Tap(r, "FreeSpin")) return std::string("no free spin");
             // The wheel turns, then the prize's celebration comes up.
             const auto celebrating = [] {
                 UIManager* ui = UIManager::Instance();
                 return ui && ui->celebration && ui->celebration->Playing();
             };
             if (!r.RunUntil(celebrating, 10)) return std::string("the prize was not celebrated");
             r.RunFor(0.6f);
             return std::string();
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
        {"privacy-question",
         [](HeadlessRunner& r, GameScene&) {
             const bool shown =
                 r.RunUntil([] { return PrivacyAnswerPoint(ConsentAnswer::Granted).has_value(); }, 30);
             r.RunFor(kSettle);
             return shown ? std::string() : "the privacy question never came up";
         },
         false, false, true},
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
