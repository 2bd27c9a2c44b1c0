// The shop's tabs and item toggles over a small catalog.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "data/economy_ads.h"
#include "model/documents.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/appearance/appearance_library.h"
#include "screens/appearance/character_appearance.h"
#include "screens/shop/equipment_toggle.h"
#include "screens/shop/tab.h"
#include "screens/shop/tab_group.h"
#include "screens/widgets/animated_ui_button.h"
#include "support/widget_scene.h"

using namespace ps;

namespace {

using Data::Config::GameCurrencyType;
using ps::EquipmentToggle;

/// Keeps each rewarded request so a test can finish it.
struct ShopHeldAds : EconomyAds {
    void ShowInterstitialAds(const std::string&, std::function<void()> done, bool,
                             const std::string&) override {
        pending.push_back(std::move(done));
    }
    void ShowRewardedAds(const std::string&, std::function<void()> done, std::function<void()>,
                         const std::string&, bool) override {
        pending.push_back(std::move(done));
    }
    void LogBuyShopItem(const std::string&) override {}
    void LogEquipShopItem(const std::string&) override {}
    void Watch() {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done();
    }
    std::vector<std::function<void()>> pending;

  private:
    ps::CurrentInstance<EconomyAds> asCurrent{*this};
};

GameDataAssets Catalog() {
    GameDataAssets a;
    a.gameData.VersionId = "1";
    // An entry holds the id, the price and whether the catalog unlocks the item from the start.
    // The skins cover one case each: worn, gold, ads, spin, unlocked in spite of a high price, and
    // a currency the shop does not sell for.
    a.shopData.Skins = {{"Default", {}, true},
                        {"Ninja", {GameCurrencyType::Gold, 1000}, false},
                        {"Robot", {GameCurrencyType::RewardedAds, 3}, false},
                        {"Viking", {GameCurrencyType::Spin, 0}, false},
                        {"Gift", {GameCurrencyType::Gold, 99999}, true},
                        {"Gem", {GameCurrencyType::Diamond, 5}, false}};
    a.shopData.Armors = {{"Default", {}, true}, {"Plate", {GameCurrencyType::Gold, 10}, false}};
    a.shopData.Weapons = {{"Default", {}, true}, {"Axe", {GameCurrencyType::Gold, 10}, false}};
    return a;
}

Data::PlayerData Player() {
    Data::PlayerData p;
    // 1500 pays for the Ninja at 1000 and leaves 500, enough to tell a purchase from a failed one.
    p.Gold = 1500;
    p.SkinsOwned = {"Default"};
    p.SelectedSkin = p.SelectedArmor = p.SelectedWeapon = "Default";
    return p;
}

class ShopTest : public ps::test::WidgetScene {
  protected:
    // The catalog and the player go to the base class, so the data is in place before the hero is
    // built. The hero is created once and shared by the toggles, which preview and equip on it.
    ShopTest() : WidgetScene(Catalog(), Player()) {
        ps::GameObject& hero = ps::BuildDressedHero(Element("Character", {}, {100, 100}).transform(),
                                                    ps::AppearanceLibrary::Default(), "Hero");
        appearance = hero.GetComponent<ps::CharacterAppearance>();
    }

    // Plain pointers into the scene, which owns the objects; they are valid while the card exists.
    struct Built {
        EquipmentToggle* toggle;
        ps::GameObject *gold, *ads, *spin, *use, *remove, *marker;
        ps::ui::Text *goldText, *adsText;
    };

    // Builds one card with its toggle. Tests read the buttons right after this returns, with no
    // frame in between, so the toggle has to be wired completely inside the callback, where the
    // card is still being set up.
    Built Make(EquipmentToggle::EquipmentType type, const std::string& id) {
        Built b{};
        Element("Item " + id, {}, {300, 250}, [&](ps::GameObject& card) {
            card.AddComponent<ps::ui::Image>();
            card.AddComponent<AnimatedUIButton>();
            const auto part = [&](const char* name) {
                return &runner.scene().CreateObject(name, &card.transform());
            };
            b.gold = part("Gold"), b.ads = part("Ads"), b.spin = part("Spin"), b.use = part("Use");
            b.remove = part("Remove"), b.marker = part("Marker");
            // The two labels sit on the same objects as the gold and ads buttons, so a label goes
            // out of sight together with its button.
            b.goldText = &b.gold->AddComponent<ps::ui::Text>();
            b.adsText = &b.ads->AddComponent<ps::ui::Text>();
            b.toggle = &card.AddComponent<EquipmentToggle>();
            b.toggle->equipmentType = type;
            b.toggle->equipmentId = id;
            b.toggle->appearance = appearance;
            b.toggle->buttonUnlockWithGold = b.gold->Ref();
            b.toggle->buttonUnlockWithAds = b.ads->Ref();
            b.toggle->buttonUnlockBySpin = b.spin->Ref();
            b.toggle->buttonUse = b.use->Ref();
            b.toggle->buttonRemove = b.remove->Ref();
            b.toggle->activePanel = b.marker->Ref();
            b.toggle->goldText = b.goldText;
            b.toggle->adsText = b.adsText;
        });
        return b;
    }

    /// Which of gold, ads, spin, use, remove, marker are shown, as six letters ("G.....").
    static std::string Shown(const Built& b) {
        std::string s;
        const char* letters = "GASURM";
        int i = 0;
        // The index moves on in both branches, so each position keeps its letter: with just the
        // use button on, the result is "...U.." and not "U.....".
        for (ps::GameObject* o : {b.gold, b.ads, b.spin, b.use, b.remove, b.marker})
            s += o->activeSelf() ? letters[i++] : (++i, '.');
        return s;
    }

    ShopHeldAds ads;
    ps::CharacterAppearance* appearance = nullptr;
};

TEST_F(ShopTest, EachToggleShowsTheButtonsOfItsState) {
    data->GetAdsWatchedCount("Robot");
    const struct {
        const char* id;
        const char* shown;
        const char* goldText;
        const char* adsText;
    } cases[] = {
        {"Default", "....RM", "", ""},  // owned and worn
        {"Ninja", "G.....", "1000", ""}, {"Robot", ".A....", "", "0/3"},
        {"Viking", "..S...", "", ""},    {"Gift", "...U..", "", ""},  // unlocked by the catalog, not owned
    };
    // Each card is made and checked on its own. A label that does not belong to the item's price
    // must stay empty, so Robot shows "0/3" and no gold amount, and Gift shows no price at all
    // because the catalog has unlocked it.
    for (const auto& c : cases) {
        const Built b = Make(EquipmentToggle::EquipmentType::Skin, c.id);
        EXPECT_EQ(Shown(b), c.shown) << c.id;
        EXPECT_EQ(b.goldText->text(), c.goldText) << c.id;
        EXPECT_EQ(b.adsText->text(), c.adsText) << c.id;
    }
}

TEST_F(ShopTest, ALockedItemPricedInDiamondsIsRejectedAndLogged) {
    // Capturing starts before the card is built, because building it already refreshes the toggle
    // and logs the bad price.
    ps::log::Capture log;
    const Built gem = Make(EquipmentToggle::EquipmentType::Skin, "Gem");
    // Called directly, InitToggle() lets the exception out, while the refresh during Make() turned
    // it into a log entry. The number of refreshes is not fixed, so at least one entry is asked
    // for.
    EXPECT_THROW(gem.toggle->InitToggle(), std::out_of_range);
    EXPECT_GE(log.Count(ps::log::Level::Error, "Gem"), 1)
        << "refreshes log the bad price instead of throwing";
}

TEST_F(ShopTest, GoldBuysAndEquipsAndEveryToggleFollowsTheSelection) {
    const Built def = Make(EquipmentToggle::EquipmentType::Skin, "Default");
    const Built ninja = Make(EquipmentToggle::EquipmentType::Skin, "Ninja");
    // A tap changes the model alone: the material is the Ninja's while the recorded selection is
    // still Default.
    ninja.toggle->OnToggle();
    ASSERT_NE(appearance->MaterialOf("Ninja"), nullptr);
    EXPECT_EQ(appearance->currentMat, appearance->MaterialOf("Ninja")) << "a tap previews";
    EXPECT_EQ(data->PlayerSelectedSkin(), "Default") << "and records nothing";

    // Switching the model off and on makes it dress again from the player data, which throws the
    // preview away.
    appearance->gameObject().SetActive(false);
    appearance->gameObject().SetActive(true);
    EXPECT_EQ(appearance->currentMat, appearance->MaterialOf("Default"))
        << "shown again, the model wears the record";

    // Buying takes 1000 from 1500, adds the skin to the owned list and wears it, all in one call.
    // The Default card was not touched, yet it must lose its marker, since the toggles follow the
    // selection and not just their own presses.
    ninja.toggle->UnlockEquipment("gold");
    EXPECT_EQ(data->PlayerGold(), 500);
    EXPECT_EQ(data->PlayerSelectedSkin(), "Ninja");
    EXPECT_EQ(Shown(ninja), "....RM");
    EXPECT_EQ(Shown(def), "...U..") << "the marker moved off the old item";
    // The record is read back from the preferences to show that the purchase was saved and not
    // just applied in memory.
    const Data::PlayerData saved = Data::ReadPlayerData(prefs.GetString("PlayerData"));
    EXPECT_EQ(saved.SelectedSkin, "Ninja");
    EXPECT_EQ(saved.SkinsOwned, (std::vector<std::string>{"Default", "Ninja"}));

    // Not enough gold for a second purchase: nothing changes.
    const Built plate = Make(EquipmentToggle::EquipmentType::Armor, "Plate");
    // 500 - 495 leaves 5 gold, below the 10 the Plate costs, so using it must neither buy nor
    // equip it.
    data->SubGold(495);
    plate.toggle->UseEquipment();
    EXPECT_EQ(Shown(plate), "G.....");
    EXPECT_EQ(data->PlayerSelectedArmor(), "Default");

    // Taking off an item puts the Default back on. The Ninja stays owned, so its card offers the
    // use button and not the price.
    ninja.toggle->RemoveEquipment();
    EXPECT_EQ(data->PlayerSelectedSkin(), "Default");
    EXPECT_EQ(Shown(ninja), "...U..");
    EXPECT_EQ(Shown(def), "....RM");
}

TEST_F(ShopTest, AdvertisementsCountUpToThePriceOnePerPress) {
    const Built robot = Make(EquipmentToggle::EquipmentType::Skin, "Robot");
    // The first two of the three ads raise the count and leave the item locked. Checking for
    // exactly one held request after a press also shows that the earlier one was finished and that
    // no press asks twice.
    for (const char* expected : {"1/3", "2/3"}) {
        robot.toggle->UnlockEquipment("ads");
        ASSERT_EQ(ads.pending.size(), 1u) << "one advertisement per press";
        ads.Watch();
        EXPECT_EQ(robot.adsText->text(), expected);
        EXPECT_EQ(Shown(robot), ".A....");
    }
    // The third ad meets the price of 3, and the same callback unlocks and wears the item without
    // another press.
    robot.toggle->UnlockEquipment("ads");
    ads.Watch();
    EXPECT_EQ(Shown(robot), "....RM");
    EXPECT_EQ(data->PlayerSelectedSkin(), "Robot");
}

TEST_F(ShopTest, TakingOffTheDefaultItemLeavesItsButtonsAsTheRefreshLeftThem) {
    const Built def = Make(EquipmentToggle::EquipmentType::Weapon, "Default");
    // Removing an item selects the Default, which is already worn here, so the selection does not
    // change and the card must keep its remove button and marker.
    def.toggle->RemoveEquipment();
    EXPECT_EQ(data->PlayerSelectedWeapon(), "Default");
    EXPECT_EQ(Shown(def), "....RM");
}

class TabsTest : public ps::test::WidgetScene {
  protected:
    /// A group with `tabs` tabs and `pages` pages; the group wakes once all are in place.
    ps::TabGroup& Make(int tabs, int pages) {
        ps::TabGroup* group = nullptr;
        Element("Group", {}, {900, 900}, [&](ps::GameObject& o) {
            const auto fill = [](ps::GameObject& child) {
                ps::ui::EnsureRectTransform(child).SetSpec(
                    {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
            };
            ps::GameObject& pageParent = runner.scene().CreateObject("Pages", &o.transform(), fill);
            ps::GameObject& tabParent = runner.scene().CreateObject("Tabs", &o.transform(), fill);
            for (int i = 0; i < pages; ++i)
                runner.scene().CreateObject("Page " + std::to_string(i), &pageParent.transform());
            for (int i = 0; i < tabs; ++i) {
                runner.scene().CreateObject(
                    "Tab " + std::to_string(i), &tabParent.transform(), [&](ps::GameObject& t) {
                        ps::ui::EnsureRectTransform(t).SetSpec(
                            {.anchoredPosition = {300.0f * static_cast<float>(i - 1), 0},
                             .sizeDelta = {250, 100}});
                        t.AddComponent<ps::ui::Image>();
                        ps::Tab& tab = t.AddComponent<ps::Tab>();
                        tab.tabIdleColor = ps::Color::Black();
                        tab.tabSelectedColor = ps::Color::White();
                        tab.onTabSelected.Add([this, i] { selections.push_back(i); });
                    });
            }
            group = &o.AddComponent<ps::TabGroup>();
        });
        return *group;
    }
    std::vector<int> selections;
};

TEST_F(TabsTest, TappingATabShowsItsPageAndSelectingTwiceRaisesTwice) {
    ps::TabGroup& group = Make(3, 3);
    Step();
    // The group selects its first tab by itself and raises the event for it, which is the leading
    // 0 in the lists below.
    EXPECT_EQ(group.selectedTab(), group.tabs()[0]);
    EXPECT_EQ(selections, std::vector<int>{0});
    // Screen() turns a point measured from the group's middle into one on the screen; 300 is the
    // centre of the third tab.
    runner.TapAt(Screen({300, 0}));
    Step(2);
    EXPECT_EQ(group.selectedTab(), group.tabs()[2]);
    EXPECT_FALSE(group.pages()[0]->activeSelf());
    EXPECT_TRUE(group.pages()[2]->activeSelf());
    EXPECT_EQ(group.tabs()[2]->background->color(), ps::Color::White());
    EXPECT_EQ(group.tabs()[0]->background->color(), ps::Color::Black());

    group.tabs()[1]->IsLock = true;
    runner.TapAt(Screen({0, 0}));
    Step(2);
    EXPECT_EQ(group.selectedTab(), group.tabs()[2]) << "a locked tab ignores taps";

    // The number of sound effects is taken first, since the taps above may have played some.
    // Selecting a tab that is already selected still counts as a selection, so two calls add two
    // events and two effects.
    const size_t clicks = Effects().size();
    group.OnTabSelected(group.tabs()[2]);
    group.OnTabSelected(group.tabs()[2]);
    EXPECT_EQ(selections, (std::vector<int>{0, 2, 2, 2}));
    EXPECT_EQ(Effects().size(), clicks + 2);
}

TEST_F(TabsTest, MoreTabsThanPagesIsLoggedAndSelectsNothing) {
    ps::log::Capture log;
    ps::TabGroup& group = Make(3, 2);
    // The mismatch of 3 tabs and 2 pages is found while the group wakes, so the entry is there
    // without a frame being run. No tab is selected and no event raised, not even for the tabs
    // that do have a page.
    EXPECT_EQ(log.Count(ps::log::Level::Error, "Number of tabs does not match number of pages"), 1);
    EXPECT_EQ(group.selectedTab(), nullptr);
    EXPECT_TRUE(selections.empty());
}

}  // namespace
