#include <gtest/gtest.h>

#include "audio/economy_sounds.h"
#include "audio_fixture.h"
#include "data/game_data_manager.h"
#include "model/documents.h"
#include "platform/services/memory_preferences.h"

using namespace ps;

namespace {

class EconomySoundsTest : public AudioFixture {
  protected:
    EconomySoundsTest() {
        AudioSwitches::Connect({}, {});  // the data service's settings, not the fixture's
    }
    ~EconomySoundsTest() override { scene().DestroyAll(); }

    /// The data service with a player of 250 gold and one gold skin for sale, with its sounds.
    GameDataManager& StartData() {
        Data::PlayerData player;
        player.Gold = 250;
        player.SkinsOwned = {"Default"};
        player.canPlayMusic = player.canPlaySFX = player.canVibrate = true;
        // The prefs must be filled before the object is created, because Configure is handed them
        // during creation.
        prefs.SetString("PlayerData", Data::WritePlayerData(player));
        GameDataAssets assets;
        assets.gameData.VersionId = "1";
        assets.shopData.Skins = {
            Data::Config::ShopSkinItem{"Default", {}, true},
            Data::Config::ShopSkinItem{"gold_skin", {Data::Config::GameCurrencyType::Gold, 200}, false}};
        GameDataManager* made = nullptr;
        // The setup callback has to run inside CreateObject: `made` is null until then and is
        // dereferenced right after.
        dataObject = &scene().CreateObject("GameDataManager", nullptr, [&](ps::GameObject& o) {
            made = &o.AddComponent<GameDataManager>();
            made->Configure(std::move(assets), &prefs);
            o.AddComponent<EconomySounds>();
        });
        return *made;
    }

    ps::MemoryPreferences prefs;
    ps::GameObject* dataObject = nullptr;
};

TEST_F(EconomySoundsTest, TheSwitchesFollowThePlayersSettingsAndTheMusicChange) {
    auto& data = StartData();
    data.MuteMusic(true);
    data.MuteSFX(false);
    EXPECT_FALSE(AudioSwitches::CanPlayMusic());
    EXPECT_TRUE(AudioSwitches::CanPlaySFX());
    int heard = 0;
    const auto sub = AudioSwitches::OnChangeMusicVolume().Add([&] { ++heard; });
    data.MuteMusic(false);
    // The handler holds `heard` by reference while the event is static, so it must be removed
    // before the test ends.
    AudioSwitches::OnChangeMusicVolume().Remove(sub);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(AudioSwitches::CanPlayMusic());

    data.MuteSFX(true);
    EXPECT_FALSE(AudioSwitches::CanPlaySFX());
    // CanPlaySFX was just seen to be false, so a true after the destruction cannot be a leftover
    // of the player's setting.
    scene().Destroy(*dataObject);
    Step();
    EXPECT_TRUE(AudioSwitches::CanPlaySFX());  // read as on once the data service is gone
}

TEST_F(EconomySoundsTest, AGoldPurchasePlaysThePurchaseSoundOnce) {
    Build({{"Purchase", {Clip("coin", 0.1)}}});
    auto& data = StartData();
    // 250 gold covers the price of 200 once and leaves 50.
    data.UnlockSkin("gold_skin", {});
    data.UnlockSkin("gold_skin", {});  // owned now: no second sound
    const auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip->Name(), "coin");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.7f);
}

}  // namespace
