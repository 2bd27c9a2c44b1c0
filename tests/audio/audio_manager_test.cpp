#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/log/log.h"

using namespace ps;

namespace {

class AudioManagerTest : public AudioFixture {};

TEST_F(AudioManagerTest, CreatesItsNamedPlayersAndBecomesTheInstance) {
    AudioManager& audio = Build({});
    EXPECT_EQ(AudioManager::Instance(), &audio);
    const ps::Transform& t = audio.transform();
    // Two music players and eight effect players make 10. The lookups by index below depend on it,
    // so a wrong count ends the test.
    ASSERT_EQ(t.childCount(), 10);
    EXPECT_EQ(t.GetChild(0)->gameObject().name, "Music Sources 1");
    EXPECT_EQ(t.GetChild(1)->gameObject().name, "Music Sources 2");
    EXPECT_EQ(t.GetChild(2)->gameObject().name, "SFX Source1");
    EXPECT_EQ(t.GetChild(9)->gameObject().name, "SFX Source8");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(audio.MusicSource(i).loop());
        EXPECT_FLOAT_EQ(audio.MusicSource(i).volume(), 0.7f);
    }
    EXPECT_FALSE(audio.SfxSource(0).loop());
    EXPECT_EQ(audio.ActiveMusicSourceIndex(), 0);
    EXPECT_EQ(audio.CurrentSFXSourcesIndex(), 0);
}

TEST_F(AudioManagerTest, CrossFadeMovesTheVolumeLinearlyAndLeavesTheOldTrackPlayingSilently) {
    AudioManager& audio = Build({});
    const auto first = Clip("first", 30), second = Clip("second", 30);
    audio.PlayMusic(first, 2);
    // Enough frames to finish the 2 second fade, so the next one starts with player 1 at its full
    // 0.7.
    Step(150);
    ASSERT_EQ(audio.ActiveMusicSourceIndex(), 1);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.7f);

    audio.PlayMusic(second, 2);
    EXPECT_EQ(audio.ActiveMusicSourceIndex(), 0);
    EXPECT_EQ(audio.MusicSource(0).clip(), second);
    runner.RunFor(1.0f);  // about halfway
    // After 1 of 2 seconds both volumes are near 0.7 * 0.5 = 0.35. They move by 0.35 a second, so
    // the tolerance of 0.02 allows for about 0.06 seconds of frame rounding.
    EXPECT_NEAR(audio.MusicSource(0).volume(), 0.35f, 0.02f);
    EXPECT_NEAR(audio.MusicSource(1).volume(), 0.35f, 0.02f);
    runner.RunFor(1.1f);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f);
    EXPECT_TRUE(audio.MusicSource(1).isPlaying()) << "the faded-out player keeps playing at volume 0";
}

TEST_F(AudioManagerTest, AZeroFadeSwitchesAtOnceWithoutDividingByZero) {
    AudioManager& audio = Build({});
    audio.PlayMusic(Clip("a", 30), 0);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.0f);
    // The switch of players still happens, so player 1 falls silent although nothing replaces its
    // track.
    audio.PlayMusic(nullptr, 0);  // no clip: the player gets none and stays quiet
    EXPECT_EQ(audio.MusicSource(0).clip(), nullptr);
    EXPECT_FALSE(audio.MusicSource(0).isPlaying());
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f);
}

TEST_F(AudioManagerTest, SwitchingMusicOffMidFadeSilencesAtOnceAndTheFadeKeepsItAtZero) {
    AudioManager& audio = Build({});
    audio.PlayMusic(Clip("a", 30), 0);
    audio.PlayMusic(Clip("b", 30), 2);
    runner.RunFor(0.5f);
    ASSERT_GT(audio.MusicSource(0).volume(), 0.0f);
    // SetMusic changes the value and then invokes the event, so the manager reacts within this
    // call and no frame has to run first.
    SetMusic(false);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.0f) << "the active player is silent at once";
    // The fade is still under way, and its next frame must not write an audible volume again.
    Step(1);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f) << "the fade now writes zero-based targets";
    // Once the fade has run out, switching music on brings back only the active player 0; player 1
    // with the old track stays at 0.
    runner.RunFor(2);
    SetMusic(true);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f);
}

TEST_F(AudioManagerTest, ANewFadeEndsTheRunningOne) {
    AudioManager& audio = Build({});
    audio.PlayMusic(Clip("a", 30), 2);
    runner.RunFor(0.5f);
    audio.PlayMusic(Clip("b", 30), 2);
    runner.RunFor(0.5f);
    // The second fade is 0.5 of 2 seconds in, a quarter: the new track is at 0.175 and the old one
    // at 0.525. The old track fades down from the full 0.7, not from the 0.175 it had reached when
    // its own fade was cut short.
    EXPECT_NEAR(audio.MusicSource(0).volume(), 0.7f * 0.25f, 0.02f);
    EXPECT_NEAR(audio.MusicSource(1).volume(), 0.7f * 0.75f, 0.02f);
    runner.RunFor(1.6f);
    EXPECT_FLOAT_EQ(audio.MusicSource(0).volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f);
}

TEST_F(AudioManagerTest, NineEffectsReuseTheFirstPlayerWithoutCuttingItsSound) {
    AudioManager& audio = Build({{"Hit", {Clip("hit", 5)}}});
    for (int i = 0; i < 9; ++i) audio.PlaySFX("Hit", 0.8f);
    // The index wraps after eight players, so nine effects leave it at 9 - 8 = 1.
    EXPECT_EQ(audio.CurrentSFXSourcesIndex(), 1);
    EXPECT_EQ(Plays().size(), 9u);
    // The clips last 5 seconds and no frame has run, so all nine still sound on eight players.
    EXPECT_EQ(backend.PlayingCount(), 9) << "the first effect still sounds beside the ninth";
    EXPECT_FLOAT_EQ(Plays().back().volume, 0.8f);
    audio.StopSFX();
    EXPECT_EQ(backend.PlayingCount(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(audio.SfxSource(i).isPlaying());
}

TEST_F(AudioManagerTest, WithEffectsOffTheRingStillAdvancesButEverythingIsSilent) {
    AudioManager& audio = Build({{"Click", {Clip("click")}}});
    // Changed after Build(), so this also shows that the switch is read when an effect is played
    // and not once at creation.
    sfxOn = false;
    audio.PlaySFX("Click", 0.5f);
    audio.PlaySFX(Clip("tick"), 0.7f);
    EXPECT_EQ(audio.CurrentSFXSourcesIndex(), 2);
    for (const auto& play : Plays()) EXPECT_FLOAT_EQ(play.volume, 0.0f);
}

TEST_F(AudioManagerTest, AnUnknownSoundPlaysNothingButTakesItsTurn) {
    AudioManager& audio = Build({{"Click", {Clip("click")}}});
    // The turn is taken even when the lookup finds no clip: the index moves from 0 to 1 while the
    // backend records no play.
    audio.PlaySFX("Nope", 1);
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(audio.CurrentSFXSourcesIndex(), 1);
}

TEST_F(AudioManagerTest, MusicOffFromTheStartKeepsNewMusicSilent) {
    musicOn = false;
    AudioManager& audio = Build({});
    audio.PlayMusic(Clip("a", 30), 1);
    // This outlasts the 1 second fade, so the volume is checked at the end of the fade, where it
    // would otherwise be 0.7.
    runner.RunFor(1.5f);
    EXPECT_FLOAT_EQ(audio.MusicSource(1).volume(), 0.0f);
    EXPECT_TRUE(audio.MusicSource(1).isPlaying());
}

TEST_F(AudioManagerTest, StopsListeningToTheMusicSwitchWhenDestroyed) {
    AudioManager& audio = Build({});
    // Counted after Build(), so the manager's own listener is included and others on the same
    // event don't matter.
    const int listeners = AudioSwitches::OnChangeMusicVolume().Count();
    scene().Destroy(audio.gameObject());
    // The frame lets the destruction take effect before the listeners are counted again.
    Step(1);
    EXPECT_EQ(AudioSwitches::OnChangeMusicVolume().Count(), listeners - 1);
    EXPECT_FALSE(AudioManager::IsInstanceValid());
    SetMusic(false);  // must not reach the destroyed manager
}

}  // namespace
