// The shop and the lucky spin driven with the mouse: a skin bought with gold and worn in battle,
// and a free spin whose countdown survives a restart of the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "battle/controllers/character.h"
#include "battle/looks/figure_paint.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/render/headless_render_backend.h"
#include "platform/services/sqlite_preferences.h"
#include "platform/settings/settings.h"
#include "platform/time/local_clock.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/appearance/character_appearance.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/ui_manager.h"
#include "screens/widgets/celebration.h"
#include "screens/widgets/transition_screen.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

/// One run of the program over the data directory: its own engine, store and scene.
struct ProgramRun {
    explicit ProgramRun(const std::filesystem::path& dir) : preferences(dir) {
        runner.input().SetScreenSize({1080, 1920});
        game = std::make_unique<GameScene>(
            runner.engine(), settings, preferences,
            GameSceneOptions{.dirs = ps::UserDirs(dir), .assetsDir = ps::ResolveAssetsDir()});
        runner.Step(5);
        EXPECT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    }
    ~ProgramRun() {
        game.reset();
        preferences.Save();
    }
    ps::HeadlessRunner runner{777};
    ps::Settings settings;
    ps::SqlitePreferences preferences;
    std::unique_ptr<GameScene> game;
};

class ShopAndSpin : public ::testing::Test {
  protected:
    UIManager& UI() { return *UIManager::Instance(); }
    ps::HeadlessRunner& Runner() { return run->runner; }
    // A missing transition screen counts as settled, so waiting also works before one has been
    // created.
    static bool Settled() {
        return !TransitionScreen::Instance() || !TransitionScreen::Instance()->IsTransitioning();
    }
    // A path that finds nothing and an object hidden by itself or by a parent both give false; the
    // result doesn't tell which it was.
    bool Shown(const std::string& path) {
        ps::Transform* object = UI().transform().Find(path);
        return object && object->gameObject().activeInHierarchy();
    }
    /// Taps the centre of the element at `path` under UIManager once no fade runs, and lets tweens play.
    void Tap(const std::string& path) {
        // A fatal assertion in this helper leaves only Tap, and the calling test carries on with
        // its next line.
        ASSERT_TRUE(Runner().RunUntil([&] { return Settled(); }, 5)) << "the fade never ended";
        ps::Transform* element = UI().transform().Find(path);
        ASSERT_NE(element, nullptr) << path;
        ASSERT_TRUE(element->gameObject().activeInHierarchy()) << path << " is hidden";
        // The tap goes to a screen position instead of calling the button's handler, so it takes
        // the same way through the input as a player's click.
        Runner().TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(
            ps::ui::EnsureRectTransform(element->gameObject()), {0, 0}));
        Runner().RunFor(0.6f);
    }
    /// With POWERSPIRE_SCREENSHOT_DIR set, keeps a picture of the screen there as `name`.
    void KeepScreenshot(const std::string& name) {
        const char* keep = std::getenv("POWERSPIRE_SCREENSHOT_DIR");
        if (!keep) return;
        std::string error;
        EXPECT_TRUE(ps::SaveScreenshotAfterFrames(Runner().engine(), 2,
                                                  (std::filesystem::path(keep) / name).string(), error))
            << error;
    }
    // Reads the stored record and not the live game data, so it proves that a change was written.
    // With nothing stored it parses to an empty object, on which at() throws.
    nlohmann::json Saved() { return nlohmann::json::parse(run->preferences.GetString("PlayerData", "{}")); }
    void Start() { run.emplace(dir.Path()); }
    // The old run has to end before the new one opens the directory, because its destructor does
    // the saving that the new run reads.
    void Restart() {
        run.reset();
        run.emplace(dir.Path());
    }

    // Read by the program from its environment, so it has to be set before a run is created in
    // Start.
    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::TempDir dir;
    // The test moves this moment by hand. Frames don't advance it, which lets the countdown checks
    // expect exact seconds.
    int64_t now = ps::LocalClock::FromSeconds(63'900'000'000);
    // The clock reads the member through this on each call, so a change to now is seen at once by
    // the running program.
    ps::ScopedLocalClock clock{[this] { return now; }};
    // Declared last and so destroyed first: the run still needs the directory for its final save,
    // and the clock.
    std::optional<ProgramRun> run;
};

constexpr const char* kSkins = "Screens/MainScreen/ShopScreen/Items/Pages/SkinPage/";

TEST_F(ShopAndSpin, ASkinBoughtWithGoldIsSavedAndWornByTheBattleHero) {
    {
        ps::SqlitePreferences store(dir.Path());
        Data::PlayerData player;
        player.Gold = 1200;
        player.SkinsOwned = {"Default"};
        player.SelectedSkin = player.SelectedArmor = player.SelectedWeapon = "Default";
        player.canPlayMusic = player.canPlaySFX = player.canVibrate = true;
        store.SetString("PlayerData", Data::WritePlayerData(player));
        store.Save();
    }
    Start();
    Tap("Screens/MainScreen/Lobby/Shop");
    ASSERT_TRUE(Shown("Screens/MainScreen/ShopScreen"));
    const std::string ninja = std::string(kSkins) + "Item Ninja/";
    EXPECT_TRUE(Shown(ninja + "UnlockWithGold"));
    EXPECT_EQ(UI().transform()
                  .Find(ninja + "UnlockWithGold/Caption")
                  ->gameObject()
                  .GetComponent<ps::ui::Text>()
                  ->text(),
              "1000");

    Tap(ninja + "UnlockWithGold");
    GameDataManager& data = *GameDataManager::Instance();
    EXPECT_EQ(data.PlayerGold(), 200);
    EXPECT_FALSE(Shown(ninja + "UnlockWithGold"));
    EXPECT_TRUE(Shown(ninja + "Remove"));
    EXPECT_TRUE(Shown(ninja + "ActivePanel"));
    // The purchase is celebrated: the card names the item; equipping it again later is not.
    const Celebration& party = *UI().celebration;
    EXPECT_TRUE(party.Playing());
    EXPECT_EQ(party.PiecesShown(), Celebration::kPieces);
    EXPECT_EQ(party.detailText->text(), "Ninja");
    Runner().RunFor(Celebration::kSeconds + 0.1f);
    EXPECT_FALSE(party.Playing());

    // Back to the old look and on again with the equip button; a tap elsewhere only previews.
    Tap(std::string(kSkins) + "Item Default/Use");
    EXPECT_EQ(data.PlayerSelectedSkin(), "Default");
    EXPECT_TRUE(Shown(ninja + "Use"));
    Tap(std::string(kSkins) + "Item Knight");
    EXPECT_EQ(data.PlayerSelectedSkin(), "Default") << "a tap on an item previews it only";
    Tap(ninja + "Use");
    EXPECT_FALSE(UI().celebration->Playing()) << "wearing an owned item is no purchase";
    const nlohmann::json saved = Saved();
    EXPECT_EQ(saved.at("SelectedSkin"), "Ninja");
    EXPECT_EQ(saved.at("Gold"), 200);
    EXPECT_EQ(saved.at("SkinsOwned"), nlohmann::json::array({"Default", "Ninja"}));

    KeepScreenshot("shop_skins.png");

    // The other tabs show their own items.
    const std::string tabs = "Screens/MainScreen/ShopScreen/Items/Tabs/";
    Tap(tabs + "ArmorTab");
    EXPECT_TRUE(Shown("Screens/MainScreen/ShopScreen/Items/Pages/ArmorPage"));
    EXPECT_FALSE(Shown("Screens/MainScreen/ShopScreen/Items/Pages/SkinPage"));
    Tap("Screens/MainScreen/ShopScreen/Items/Pages/ArmorPage/Item Plate");
    KeepScreenshot("shop_armor.png");
    Tap(tabs + "WeaponTab");
    Tap("Screens/MainScreen/ShopScreen/Items/Pages/WeaponPage/Item Katana");
    KeepScreenshot("shop_weapons.png");
    Tap(tabs + "SkinTab");

    Tap("Screens/MainScreen/ShopScreen/Back");
    ASSERT_TRUE(Shown("Screens/MainScreen/Lobby/Play"));
    auto* lobbyLook =
        UI().mainScreen->characterBase->gameObject().GetComponentInChildren<ps::CharacterAppearance>();
    ASSERT_NE(lobbyLook, nullptr);
    EXPECT_EQ(lobbyLook->currentMat, lobbyLook->MaterialOf("Ninja")) << "the previews end with the shop";
    for (const ps::ArmorSet& set : lobbyLook->armorSets)
        for (const ps::FigurePaint* piece : set.armorPieces)
            EXPECT_EQ(piece->gameObject().activeSelf(), set.armorId == "Default") << set.armorId;
    Tap("Screens/MainScreen/Lobby/Play");
    ASSERT_TRUE(Runner().RunUntil(
        [] { return GameManager::LoadedLevel() && GameManager::Character() && Settled(); }, 30));
    EXPECT_FALSE(Shown("Screens/MainScreen"));
    Runner().Step(2);
    auto* look = GameManager::Character()->gameObject().GetComponentInChildren<ps::CharacterAppearance>(true);
    ASSERT_NE(look, nullptr);
    ASSERT_NE(look->MaterialOf("Ninja"), nullptr);
    EXPECT_EQ(look->currentMat, look->MaterialOf("Ninja")) << "the battle hero wears the skin";
}

TEST_F(ShopAndSpin, AFreeSpinCountsDownThirtyMinutesAcrossARestart) {
    Start();
    Tap("Screens/MainScreen/Lobby/Spin");
    const std::string page = "Screens/MainScreen/LuckySpinScreen/";
    ASSERT_TRUE(Shown(page + "FreeSpin")) << "a new player spins for free";
    EXPECT_FALSE(Shown(page + "FreeSpinTimer"));
    Tap(page + "FreeSpin");
    EXPECT_FALSE(Shown(page + "FreeSpin"));
    EXPECT_TRUE(Shown(page + "FreeSpinTimer"));
    ps::ui::Text* time =
        UI().transform().Find(page + "FreeSpinTimer/Time")->gameObject().GetComponent<ps::ui::Text>();
    EXPECT_EQ(time->text(), "30m 00s");
    now += ps::LocalClock::FromSeconds(1);
    Runner().Step();
    EXPECT_EQ(time->text(), "29m 59s");
    const int goldBefore = GameDataManager::Instance()->PlayerGold();
    ASSERT_TRUE(Runner().RunUntil(
        [&] {
            return GameDataManager::Instance()->PlayerGold() != goldBefore ||
                   GameDataManager::Instance()->PlayerSkinsOwned().size() > 1;
        },
        8))
        << "the spin pays its prize";
    EXPECT_TRUE(UI().celebration->Playing()) << "a prize is celebrated";
    EXPECT_EQ(Saved().at("freeSpinTime").get<int64_t>(),
              now - ps::LocalClock::FromSeconds(1) + ps::LocalClock::FromSeconds(int64_t{30} * 60));

    // Five minutes later the program starts again: the countdown goes on from the saved moment.
    now += ps::LocalClock::FromSeconds(int64_t{5} * 60);
    Restart();
    Tap("Screens/MainScreen/Lobby/Spin");
    EXPECT_FALSE(Shown(page + "FreeSpin"));
    ASSERT_TRUE(Shown(page + "FreeSpinTimer"));
    time = UI().transform().Find(page + "FreeSpinTimer/Time")->gameObject().GetComponent<ps::ui::Text>();
    EXPECT_EQ(time->text(), "24m 59s");
    KeepScreenshot("spin_countdown.png");

    now += ps::LocalClock::FromSeconds(int64_t{25} * 60);
    Runner().Step();
    EXPECT_TRUE(Shown(page + "FreeSpin")) << "the free spin is back when the moment comes";
    EXPECT_FALSE(Shown(page + "FreeSpinTimer"));

    // The panel a won skin opens, closed by its button.
    auto* screen = UI().transform()
                       .Find("Screens/MainScreen/LuckySpinScreen")
                       ->gameObject()
                       .GetComponent<ps::LuckySpinScreen>();
    screen->ShowClaimRewardScreen("Viking", screen->skinDic.GetPrimaryColor("Viking"));
    KeepScreenshot("spin_claim.png");
    Tap(page + "ClaimReward/Card/Claim");
    EXPECT_FALSE(Shown(page + "ClaimReward"));
}

}  // namespace
