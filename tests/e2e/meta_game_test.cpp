// The meta game played as a player would, through the screens: every shop item had the way it is
// priced, the lucky wheel's prizes given free and announced, the challenge boss standing after a boss
// level, the lose screen naming the level played, the player's look on every screen, and a word for
// every press that cannot go through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/controllers/camera_framing.h"
#include "battle/controllers/character.h"
#include "battle/controllers/enemy_controller.h"
#include "battle/looks/figure_paint.h"
#include "battle/session/game_manager.h"
#include "boot/game_scene.h"
#include "boot/launch_ads.h"
#include "castle/drag_character_dance_controller.h"
#include "checks/play/level_replay.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/anim/animator.h"
#include "platform/core/headless_runner.h"
#include "platform/files/data_dir.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/headless_render_backend.h"
#include "platform/render/text_label.h"
#include "platform/services/memory_preferences.h"
#include "platform/settings/settings.h"
#include "platform/time/local_clock.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/text.h"
#include "screens/appearance/character_appearance.h"
#include "screens/challenge/challenge_screen.h"
#include "screens/hud/hud_screen.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/spin/lucky_wheel.h"
#include "screens/spin/lucky_wheel_slot.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/button_dressing.h"
#include "screens/widgets/toast_message.h"
#include "screens/widgets/transition_screen.h"
#include "support/frame_pixels.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace ps;
using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

namespace {

constexpr const char* kShop = "Screens/MainScreen/ShopScreen/";
constexpr const char* kSpin = "Screens/MainScreen/LuckySpinScreen/";

class MetaGame : public ::testing::Test {
  protected:
    MetaGame() { runner.input().SetScreenSize({1080, 1920}); }

    /// Boots the game over a player record of `player` (none: a new player).
    void Boot(const Data::PlayerData* player = nullptr) {
        if (player) preferences.SetString("PlayerData", Data::WritePlayerData(*player));
        game = std::make_unique<GameScene>(
            runner.engine(), settings, preferences,
            GameSceneOptions{.dirs = ps::UserDirs(dir.Path()), .assetsDir = ps::ResolveAssetsDir()});
        runner.Step(5);
        EXPECT_TRUE(WaitForLaunchAds(runner)) << "the launch's app-open advertisement never went";
    }
    static Data::PlayerData Player(int32_t gold, int32_t level) {
        Data::PlayerData player;
        player.Gold = gold;
        player.level = level;
        player.SkinsOwned = player.ArmorsOwned = player.WeaponsOwned = {"Default"};
        player.SelectedSkin = player.SelectedArmor = player.SelectedWeapon = "Default";
        player.canPlayMusic = player.canPlaySFX = player.canVibrate = true;
        return player;
    }
    UIManager& UI() { return *UIManager::Instance(); }
    GameDataManager& Data() { return *GameDataManager::Instance(); }
    static bool Settled() {
        return !TransitionScreen::Instance() || !TransitionScreen::Instance()->IsTransitioning();
    }
    ps::GameObject* Find(const std::string& path) {
        ps::Transform* t = UI().transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) {
        ps::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        ps::GameObject* object = Find(path);
        const ps::ui::Text* text = object ? object->GetComponent<ps::ui::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    /// Taps the centre of the element at `path` once no fade runs, and lets the press play out.
    void Tap(const std::string& path) {
        ASSERT_TRUE(runner.RunUntil([] { return Settled(); }, 5)) << "the fade never ended";
        ps::GameObject* element = Find(path);
        ASSERT_NE(element, nullptr) << path;
        ASSERT_TRUE(element->activeInHierarchy()) << path << " is hidden";
        ps::ui::RectTransform& rect = ps::ui::EnsureRectTransform(*element);
        runner.TapAt(ps::ui::RectTransformUtility::LocalPointToScreenPoint(rect, rect.rect().center()));
        runner.RunFor(0.4f);
    }
    std::string Notice() { return std::string(UI().mainScreen->notice->Shown()); }
    LuckySpinScreen& Spin() {
        return *Find("Screens/MainScreen/LuckySpinScreen")->GetComponent<LuckySpinScreen>();
    }
    /// Makes the wheel's next spin land on slot `k` (the draw walks the weights "at most": with all
    /// weight on slot k, only a draw of 0 would give slot 0).
    void AimWheelAt(int k) {
        LuckyWheel& wheel = *Spin().luckyWheel;
        for (int i = 0; i < LuckyWheel::kSlotCount; ++i)
            wheel.slots[static_cast<size_t>(i)]->weight = i == k ? 1'000'000 : 0;
    }
    /// A free spin from the spin page, waited out; a free spin is made available first.
    void FreeSpinAndWait() {
        now += ps::LocalClock::FromSeconds(int64_t{31} * 60);
        runner.Step(2);
        Tap(std::string(kSpin) + "FreeSpin");
        ASSERT_TRUE(runner.RunUntil(
            [&] { return !Spin().luckyWheel->IsSpinning() && Shown(std::string(kSpin) + "ClaimReward"); },
            10))
            << "the spin never ended with its panel";
    }
    /// With POWERSPIRE_SCREENSHOT_DIR set, keeps a picture of the screen there as `name`.
    void KeepScreenshot(const std::string& name) { ps::test::KeepScreenshotIfAsked(runner.engine(), name); }

    ps::test::ScopedEnv noAdWait{"POWERSPIRE_ADS_LOAD_SECONDS", "0.1"};
    ps::test::ScopedEnv shortAds{"POWERSPIRE_ADS_DURATION_SECONDS", "0.5"};
    ps::test::TempDir dir;
    int64_t now = ps::LocalClock::FromSeconds(63'900'000'000);
    ps::ScopedLocalClock clock{[this] { return now; }};
    ps::HeadlessRunner runner{4321};
    ps::Settings settings;
    ps::MemoryPreferences preferences;
    std::unique_ptr<GameScene> game;
};

struct Item {
    std::string page, tab, id;
    GameMoney cost;
    bool unlocked;
};

std::vector<Item> ShopItems(const GameDataManager& data) {
    std::vector<Item> items;
    for (const auto& i : data.ShopSkins()) items.push_back({"SkinPage", "SkinTab", i.Id, i.Cost, i.Unlocked});
    for (const auto& i : data.ShopArmors())
        items.push_back({"ArmorPage", "ArmorTab", i.Id, i.Cost, i.Unlocked});
    for (const auto& i : data.ShopWeapons())
        items.push_back({"WeaponPage", "WeaponTab", i.Id, i.Cost, i.Unlocked});
    return items;
}

const std::vector<std::string>& Owned(GameDataManager& data, const std::string& page) {
    return page == "SkinPage"    ? data.PlayerSkinsOwned()
           : page == "ArmorPage" ? data.PlayerArmorsOwned()
                                 : data.PlayerWeaponsOwned();
}

bool Has(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Every item of the shipped shop, had the way its toggle offers: gold paid once, the advertisements
// watched one press at a time, a skin won on the wheel opened from its SPIN button (and the spin goes
// back to the shop), the defaults owned from the start.
TEST_F(MetaGame, EveryShopItemIsHadTheWayItIsPriced) {
    Boot();
    Tap("Screens/MainScreen/Lobby/Shop");
    GameDataManager& data = Data();
    const std::vector<Item> items = ShopItems(data);
    ASSERT_FALSE(items.empty());
    for (const Item& item : items) {
        SCOPED_TRACE(item.id + " of " + item.page);
        Tap(std::string(kShop) + "Items/Tabs/" + item.tab);
        const std::string card = std::string(kShop) + "Items/Pages/" + item.page + "/Item " + item.id + "/";
        if (item.unlocked) {
            EXPECT_EQ(item.cost.Type, GameCurrencyType::Free) << "an item marked Unlocked is free";
            EXPECT_TRUE(Has(Owned(data, item.page), item.id)) << "a new player owns it";
            continue;
        }
        EXPECT_FALSE(Has(Owned(data, item.page), item.id)) << "a new player does not own it";
        switch (item.cost.Type) {
            case GameCurrencyType::Gold: {
                data.AddGold(item.cost.Amount - data.PlayerGold());
                Tap(card + "UnlockWithGold");
                EXPECT_EQ(data.PlayerGold(), 0);
                break;
            }
            case GameCurrencyType::RewardedAds:
                for (int watched = 1; watched <= item.cost.Amount; ++watched) {
                    Tap(card + "UnlockWithAds");
                    ASSERT_TRUE(runner.RunUntil(
                        [&] { return data.GetAdsWatchedCount(item.id) == watched && Settled(); }, 15))
                        << "advertisement " << watched;
                    runner.RunFor(0.5f);
                }
                break;
            case GameCurrencyType::Spin: {
                Tap(card + "UnlockBySpin");
                ASSERT_TRUE(Shown("Screens/MainScreen/LuckySpinScreen"))
                    << "the SPIN button opens the lucky spin";
                int slot = -1;
                const auto& wheel = data.LuckyWheelData();
                for (size_t k = 0; k < wheel.size(); ++k)
                    if (wheel[k].slotType == LuckyWheelSlotType::Skin && wheel[k].skinId == item.id)
                        slot = static_cast<int>(k);
                ASSERT_GE(slot, 0) << "no wheel slot gives it";
                AimWheelAt(slot);
                const int32_t gold = data.PlayerGold();
                FreeSpinAndWait();
                EXPECT_EQ(data.PlayerGold(), gold) << "a prize is never paid for";
                EXPECT_EQ(TextOf(std::string(kSpin) + "ClaimReward/Card/Title"), "NEW SKIN!");
                EXPECT_EQ(TextOf(std::string(kSpin) + "ClaimReward/Card/SkinPrize/SkinName"), item.id);
                Tap(std::string(kSpin) + "ClaimReward/Card/Claim");
                Tap(std::string(kSpin) + "Back");
                EXPECT_TRUE(Shown("Screens/MainScreen/ShopScreen"))
                    << "the spin goes back to the shop it was opened from";
                break;
            }
            default:
                ADD_FAILURE() << "priced in currency " << static_cast<int>(item.cost.Type)
                              << ", which the shop does not sell for";
        }
        EXPECT_TRUE(Has(Owned(data, item.page), item.id)) << "had";
        // Bought, it is worn at once; won, it waits to be put on.
        EXPECT_TRUE(Shown(card + (item.cost.Type == GameCurrencyType::Spin ? "Use" : "Remove")));
    }
}

// Every slot of the wheel, landed on once: gold is added and announced, a skin given and announced,
// and nothing is ever taken.
TEST_F(MetaGame, TheWheelGivesAndAnnouncesEveryPrizeAndNeverCharges) {
    Data::PlayerData player = Player(1500, 3);
    Boot(&player);
    Tap("Screens/MainScreen/Lobby/Spin");
    GameDataManager& data = Data();
    const auto& wheel = data.LuckyWheelData();
    ASSERT_EQ(wheel.size(), static_cast<size_t>(LuckyWheel::kSlotCount));
    for (int k = 0; k < LuckyWheel::kSlotCount; ++k) {
        SCOPED_TRACE("slot " + std::to_string(k));
        runner.Step(2);
        const LuckyWheelSlot& slot = *Spin().luckyWheel->slots[static_cast<size_t>(k)];
        const bool skin = slot.slotType == LuckyWheelSlotType::Skin;
        const std::string skinName = slot.skinName;
        const int32_t prize = slot.gold;
        AimWheelAt(k);
        const int32_t before = data.PlayerGold();
        FreeSpinAndWait();
        const std::string card = std::string(kSpin) + "ClaimReward/Card/";
        if (skin) {
            EXPECT_EQ(data.PlayerGold(), before);
            EXPECT_TRUE(Has(data.PlayerSkinsOwned(), skinName));
            EXPECT_EQ(TextOf(card + "Title"), "NEW SKIN!");
            EXPECT_TRUE(Shown(card + "SkinPrize"));
            EXPECT_FALSE(Shown(card + "GoldPrize"));
        } else {
            EXPECT_EQ(data.PlayerGold(), before + prize);
            EXPECT_EQ(TextOf(card + "Title"), "YOU WON!");
            EXPECT_EQ(TextOf(card + "GoldPrize/Amount"), "+" + std::to_string(prize) + " gold");
            EXPECT_TRUE(Shown(card + "GoldPrize"));
            EXPECT_FALSE(Shown(card + "SkinPrize"));
        }
        if (k == 0) KeepScreenshot("spin_gold_won.png");
        Tap(card + "Claim");
        EXPECT_FALSE(Shown(std::string(kSpin) + "ClaimReward"));
    }
    for (const ConfigLuckyWheelData& entry : wheel)
        EXPECT_TRUE(entry.slotType != LuckyWheelSlotType::Skin || Has(data.PlayerSkinsOwned(), entry.skinId))
            << entry.skinId << " was won";
}

// Level 5 ends with its boss thrown away in pieces; its figure goes back to the pool like that. The
// challenge page that shows it again has it standing, whole, with its number.
TEST_F(MetaGame, TheChallengeBossStandsAfterABossLevel) {
    Boot();
    const int bossLevel = Data().ChallengeData().items.front().level;
    const ReplayResult won = PlayRecordedSolution(runner, *game, bossLevel,
                                                  BuiltInSolution(bossLevel).value_or(RecordedSolution{}));
    ASSERT_EQ(won.outcome, ReplayOutcome::Won) << won.message;
    UI().BackToStart(false);
    ASSERT_TRUE(
        runner.RunUntil([&] { return Settled() && Shown("Screens/MainScreen/Lobby/Challenge"); }, 10));
    Tap("Screens/MainScreen/Lobby/Challenge");
    runner.RunFor(1);
    EnemyController* boss = nullptr;
    for (EnemyController* enemy : runner.scene().FindObjectsOfType<EnemyController>()) {
        const ps::Transform* parent = enemy->transform().parent();
        if (parent && parent->gameObject().name == "ChallengeModelPosition" &&
            enemy->transform().localPosition().x == ChallengeScreen::kBossOffset)
            boss = enemy;
    }
    ASSERT_NE(boss, nullptr) << "page 1 has its boss";
    EXPECT_TRUE(boss->animator && boss->animator->enabled()) << "animated, not a ragdoll";
    for (const ps::Rigidbody* body : boss->Ragdoll()) {
        EXPECT_TRUE(body->isKinematic()) << body->gameObject().name;
        EXPECT_FALSE(body->enabled()) << body->gameObject().name << " is out of the physics world";
    }
    ASSERT_NE(boss->hpText, nullptr);
    EXPECT_TRUE(boss->hpText->enabled());
    const Level* level = Data().GetLevelData(bossLevel);
    EXPECT_EQ(boss->hpText->text(), std::to_string(static_cast<int>(level->boss.bossObj.GamePoint.Point)));
    // Its number in the colour a fresh figure has, not the fight's.
    ps::GameObject& fresh = runner.scene().Instantiate(
        *Data().GetInteractObjPrefab(level->boss.bossObj.PrefabId), {0, -500, 0}, ps::Quaternion::Identity());
    EXPECT_EQ(boss->hpText->color(), fresh.GetComponent<EnemyController>()->hpText->color());
    runner.scene().Destroy(fresh);
    KeepScreenshot("challenge_after_boss_level.png");
}

// A level played out of turn (a tester's --level 2) is the level the lose screen names.
TEST_F(MetaGame, TheLoseScreenNamesTheLevelPlayed) {
    Boot();
    ASSERT_EQ(Data().GetLevel(), 0);
    GameManager::Instance()->LoadLevel(2, false);
    ASSERT_TRUE(runner.RunUntil([] { return GameManager::Character() != nullptr; }, 5));
    runner.RunFor(1);
    Character& hero = *GameManager::Character();
    hero.SetPoint(-1);
    GameManager::Instance()->OnCharacterInteractionCompleted(hero);
    ASSERT_TRUE(runner.RunUntil([&] { return Shown("Screens/LoseScreen"); }, 10));
    EXPECT_EQ(TextOf("Screens/LoseScreen/LevelText"), "Level 3");
    EXPECT_EQ(Data().GetLevel(), 0) << "the player's own level is unchanged";
}

// What the hero wears: the recorded skin's material, exactly the recorded armor, the recorded weapon.
void ExpectWears(const CharacterAppearance& look, const Data::PlayerData& player, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_NE(look.MaterialOf(player.SelectedSkin), nullptr);
    EXPECT_EQ(look.currentMat, look.MaterialOf(player.SelectedSkin)) << "skin";
    for (const ArmorSet& set : look.armorSets)
        for (const FigurePaint* piece : set.armorPieces)
            EXPECT_EQ(piece->gameObject().activeSelf(), set.armorId == player.SelectedArmor) << set.armorId;
    for (const Weapon& weapon : look.weapons) {
        if (!weapon.weapon) continue;
        EXPECT_EQ(weapon.weapon->gameObject().activeSelf(), weapon.weaponId == player.SelectedWeapon)
            << weapon.weaponId;
    }
}

// The lobby, the castle, the challenge pages and the battle show the hero as the player dressed it;
// the shop's try-ons last only until the page changes or something is bought.
TEST_F(MetaGame, TheHeroWearsThePlayersLookOnEveryScreen) {
    Data::PlayerData player = Player(800, 5);
    player.SkinsOwned = {"Default", "Ninja"};
    player.ArmorsOwned = {"Default", "Plate"};
    player.WeaponsOwned = {"Default", "Axe"};
    player.SelectedSkin = "Ninja";
    player.SelectedArmor = "Plate";
    player.SelectedWeapon = "Axe";
    Boot(&player);
    CharacterAppearance& lobby = *UI().mainScreen->characterAppearance;
    ExpectWears(lobby, player, "lobby");

    Tap("Screens/MainScreen/Lobby/Castle");
    ASSERT_TRUE(runner.RunUntil([&] { return Settled() && Shown("Screens/CastleScreen"); }, 10));
    runner.RunFor(0.5f);
    const CharacterAppearance* castleHero = nullptr;
    for (const CharacterAppearance* look : runner.scene().FindObjectsOfType<CharacterAppearance>())
        if (look->GetComponentInParent<DragCharacterDanceController>()) castleHero = look;
    ASSERT_NE(castleHero, nullptr) << "the castle's hero figure is dressed";
    ExpectWears(*castleHero, player, "castle");
    KeepScreenshot("castle_hero_dressed.png");
    UI().BackToStart(false);
    ASSERT_TRUE(runner.RunUntil([&] { return Settled() && Shown("Screens/MainScreen/Lobby"); }, 10));

    Tap("Screens/MainScreen/Lobby/Challenge");
    runner.RunFor(0.5f);
    const CharacterAppearance* challengeHero = nullptr;
    for (const CharacterAppearance* look : runner.scene().FindObjectsOfType<CharacterAppearance>()) {
        const ps::Transform* parent = look->transform().parent();
        if (parent && parent->gameObject().name == "ChallengeModelPosition" &&
            look->transform().localPosition().x == 0)
            challengeHero = look;
    }
    ASSERT_NE(challengeHero, nullptr);
    ExpectWears(*challengeHero, player, "challenge");
    // Taking everything off in the shop shows on the challenge page the next time it opens, in the
    // lobby hero's own colours (not another figure's).
    Tap("Screens/ChallengeScreen/Back");
    GameDataManager& data = Data();
    data.ChangeSkin("Default");
    data.ChangeArmor("Default");
    data.ChangeWeapon("Default", 0);
    Tap("Screens/MainScreen/Lobby/Challenge");
    Data::PlayerData plain = player;
    plain.SelectedSkin = plain.SelectedArmor = plain.SelectedWeapon = "Default";
    ExpectWears(*challengeHero, plain, "challenge, plain");
    const FigurePaint* challengeBody = challengeHero->renderer.front();
    const FigurePaint* lobbyBody = lobby.renderer.front();
    EXPECT_TRUE(challengeBody->own == lobbyBody->own) << "the default look is the lobby hero's";
    Tap("Screens/ChallengeScreen/Back");
    data.ChangeSkin("Ninja");

    // A try-on ends with a tab switch and with a purchase.
    Tap("Screens/MainScreen/Lobby/Shop");
    Tap(std::string(kShop) + "Items/Pages/SkinPage/Item Knight");
    EXPECT_EQ(lobby.currentMat, lobby.MaterialOf("Knight")) << "tried on";
    Tap(std::string(kShop) + "Items/Tabs/ArmorTab");
    EXPECT_EQ(lobby.currentMat, lobby.MaterialOf("Ninja")) << "another page: the recorded skin again";
    Tap(std::string(kShop) + "Items/Tabs/SkinTab");
    Tap(std::string(kShop) + "Items/Pages/SkinPage/Item Knight");
    lobby.TryArmor("Chain");
    Tap(std::string(kShop) + "Items/Tabs/ArmorTab");
    Tap(std::string(kShop) + "Items/Pages/ArmorPage/Item Leather/UnlockWithGold");
    ASSERT_TRUE(Has(data.PlayerArmorsOwned(), "Leather"));
    Data::PlayerData bought = plain;
    bought.SelectedSkin = "Ninja";
    bought.SelectedArmor = "Leather";
    ExpectWears(lobby, bought, "shop, after buying Leather");
}

// A press that cannot go through says why: too little gold in the shop and in the locked-level
// dialog, the castle before it opens; Default has nothing to take off; and Play on the challenge
// page shows that it asks for an advertisement even on the first levels.
TEST_F(MetaGame, EveryPressThatCannotGoThroughSaysWhy) {
    Boot();
    GameDataManager& data = Data();
    Tap("Screens/MainScreen/Lobby/Castle");
    EXPECT_EQ(Notice(), "The castle opens at Level 6");
    EXPECT_FALSE(Shown("Screens/CastleScreen"));
    KeepScreenshot("castle_locked_notice.png");

    Tap("Screens/MainScreen/Lobby/Shop");
    const std::string skins = std::string(kShop) + "Items/Pages/SkinPage/";
    Tap(skins + "Item Ninja/UnlockWithGold");
    EXPECT_EQ(Notice(), "You need 1000 more gold");
    EXPECT_FALSE(Has(data.PlayerSkinsOwned(), "Ninja"));
    KeepScreenshot("shop_not_enough_gold.png");
    ASSERT_TRUE(Shown(skins + "Item Default/Remove"));
    EXPECT_EQ(Find(skins + "Item Default/Remove")->GetComponent<AnimatedUIButton>(), nullptr)
        << "Default has nothing to take off: a tag, not a button";
    EXPECT_EQ(TextOf(skins + "Item Default/Remove/Caption"), "WORN");
    Tap(std::string(kShop) + "Back");

    Tap("Screens/MainScreen/Lobby/Challenge");
    EXPECT_TRUE(Shown("Screens/ChallengeScreen/Play/AdBadge")) << "level 1 too";
    Tap("Screens/ChallengeScreen/Back");

    // A locked level priced in gold, with too little of it: the dialog says so and can be closed.
    const int locked = 7;
    ASSERT_EQ(data.GetLevelData(locked)->UnlockCost.Type, GameCurrencyType::Gold);
    data.AddGold(50);
    data.ReachLevel(locked);
    Tap("Screens/MainScreen/Lobby/Play");
    ASSERT_TRUE(runner.RunUntil([&] { return Settled() && Shown("Screens/UnlockLevel"); }, 10));
    EXPECT_FALSE(Shown("Screens/UnlockLevel/Card/MissingGold"));
    Tap("Screens/UnlockLevel/Card/UnlockWithGold");
    EXPECT_TRUE(Shown("Screens/UnlockLevel")) << "not paid: the dialog stays";
    EXPECT_EQ(TextOf("Screens/UnlockLevel/Card/MissingGold"),
              "You need " + std::to_string(data.GetLevelData(locked)->UnlockCost.Amount - 50) + " more gold");
    EXPECT_TRUE(Shown("Screens/UnlockLevel/Card/MissingGold"));
    KeepScreenshot("unlock_level_not_enough_gold.png");
    Tap("Screens/UnlockLevel/Card/Close");
    ASSERT_TRUE(runner.RunUntil([&] { return Settled(); }, 10));
    EXPECT_FALSE(Shown("Screens/UnlockLevel"));
    EXPECT_TRUE(Shown("Screens/MainScreen/Lobby"));
    EXPECT_EQ(GameManager::LoadedLevel(), nullptr);
    EXPECT_EQ(data.PlayerGold(), 50);
    EXPECT_EQ(data.GetLevel(), locked) << "closing is neither paying nor skipping";
}

// The castle button once open: its lip and gloss take the open castle's colour with its body.
TEST_F(MetaGame, TheOpenCastleButtonIsOneColour) {
    Data::PlayerData player = Player(0, 5);
    Boot(&player);
    AnimatedUIButton& castle = *UI().mainScreen->buttonCastle;
    ASSERT_TRUE(castle.interactable());
    const ps::Color body = ButtonDressing::Shown(*castle.image());
    EXPECT_EQ(body, UI().mainScreen->spriteUnlockCastle.color);
    const auto band = [&](const char* name) {
        return castle.transform().Find(name)->gameObject().GetComponent<ps::ui::Image>()->color();
    };
    EXPECT_EQ(band("Lip"), ButtonDressing::LipOf(body));
    EXPECT_EQ(band("Gloss"), ButtonDressing::GlossOf(body));
}

// Screen boxes (pixels, y down) of a UI element and of a world number.
ps::ui::Rect ScreenBox(ps::ui::RectTransform& rect) {
    const ps::ui::Rect r = rect.rect();
    const ps::Vector2 a = ps::ui::RectTransformUtility::LocalPointToScreenPoint(rect, r.min());
    const ps::Vector2 b = ps::ui::RectTransformUtility::LocalPointToScreenPoint(rect, r.max());
    return ps::ui::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::max(a.x, b.x), std::max(a.y, b.y)});
}

bool Overlap(const ps::ui::Rect& a, const ps::ui::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

class TutorialHints : public MetaGame {
  protected:
    /// Waits for `hint` ("Hint1", "Hint2") and checks where it stands: its point over the hero, its
    /// bubble and arrow off every number on screen.
    void ExpectHintClear(const std::string& hint, const std::string& when) {
        SCOPED_TRACE(hint + " " + when);
        const std::string path = "Screens/InGameHUD/" + hint;
        ASSERT_TRUE(runner.RunUntil([&] { return Shown(path); }, 10)) << "never shown";
        runner.Step();
        const ps::Camera& camera = *ps::Camera::MainOf(runner.scene());
        const ps::Vector3 point = camera.WorldToScreenPoint(GameManager::Character()->transform().position() +
                                                            HudScreen::kHintOffset);
        ps::ui::RectTransform& root = ps::ui::EnsureRectTransform(*Find(path));
        const ps::Vector2 at = ps::ui::RectTransformUtility::LocalPointToScreenPoint(root, {0, 0});
        EXPECT_NEAR(at.x, point.x, 1);
        EXPECT_NEAR(at.y, point.y, 1);
        const ps::ui::Rect bubble = ScreenBox(ps::ui::EnsureRectTransform(*Find(path + "/Bubble")));
        const ps::ui::Rect arrow = ScreenBox(ps::ui::EnsureRectTransform(*Find(path + "/Arrow")));
        int numbers = 0;
        for (const ps::TextLabel* label : runner.scene().FindObjectsOfType<ps::TextLabel>()) {
            if (!label->isActiveAndEnabled() || label->text().empty()) continue;
            const WorldRect box = LabelRect(*label);
            const ps::Vector3 lo = camera.WorldToScreenPoint({box.left, box.bottom, 0});
            const ps::Vector3 hi = camera.WorldToScreenPoint({box.right, box.top, 0});
            const ps::ui::Rect number = ps::ui::Rect::MinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y)},
                                                             {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
            if (number.xMax() < 0 || number.xMin() > 1080 || number.yMax() < 0 || number.yMin() > 1920)
                continue;
            ++numbers;
            EXPECT_FALSE(Overlap(bubble, number)) << "the bubble covers \"" << label->text() << "\"";
            EXPECT_FALSE(Overlap(arrow, number)) << "the arrow covers \"" << label->text() << "\"";
        }
        EXPECT_GT(numbers, 1) << "the hero's and the enemies' numbers are on screen";
        KeepScreenshot("tutorial_" + hint + "_" + when + ".png");
    }
    void Drop(int tower, int floor) {
        std::string error;
        ASSERT_TRUE(
            DragHeroOnto(runner, LevelDrop{.tower = tower, .floor = floor, .child = {}, .added = {}}, error))
            << error;
    }
};

// The hints of the first two levels stand over the hero and leave every number in sight: on level 1
// "Now the next floor!" used to hide the 6, on level 2 the 12.
TEST_F(TutorialHints, StandOverTheHeroAndCoverNoNumber) {
    Boot();
    UI().StartGame();
    ExpectHintClear("Hint1", "level1_start");
    Drop(1, 0);
    ExpectHintClear("Hint2", "level1_tower1");
    ASSERT_TRUE(WaitForEncounter(runner));
    Drop(1, 1);
    ASSERT_TRUE(runner.RunUntil([&] { return GameManager::GameWin().value_or(false); }, 20));

    GameManager::Instance()->UnloadLevel(false);
    Data().ReachLevel(1);
    UI().StartGame();
    ExpectHintClear("Hint1", "level2_start");
    Drop(1, 0);
    runner.RunFor(1);
    ExpectHintClear("Hint1", "level2_tower1");
    ASSERT_TRUE(WaitForEncounter(runner));
    Drop(2, 0);
    ASSERT_TRUE(WaitForEncounter(runner));
    Drop(2, 0);
    ExpectHintClear("Hint2", "level2_tower2");
}

}  // namespace
