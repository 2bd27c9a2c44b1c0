#include <gtest/gtest.h>

#include "audio_fixture.h"
#include "platform/log/log.h"

using namespace ps;

namespace {

class MusicManagerTest : public AudioFixture {
  protected:
    ps::ClipPtr lobby = Clip("lobby", 30), battle = Clip("battle", 30), castle = Clip("castle", 30);
    AudioManager* audio = nullptr;
    MusicManager* music = nullptr;
    void SetUp() override {
        // With one clip per list, the clip that a request starts is certain.
        audio = &Build({}, {lobby}, {battle}, {castle});
        music = MusicManager::Instance();
        ASSERT_NE(music, nullptr);
    }
    ps::ClipPtr ActiveClip() const { return audio->MusicSource(audio->ActiveMusicSourceIndex()).clip(); }
};

TEST_F(MusicManagerTest, TheSameMusicTwiceChangesNothingTheSecondTime) {
    music->PlayLobbyMusic();
    const int active = audio->ActiveMusicSourceIndex();
    const size_t plays = Plays().size();
    music->PlayLobbyMusic();
    EXPECT_EQ(audio->ActiveMusicSourceIndex(), active);
    EXPECT_EQ(Plays().size(), plays);
    EXPECT_TRUE(music->IsPlayingLobbyMusic());
}

TEST_F(MusicManagerTest, AlternatingMusicPlaysEachTimeAndKeepsOneFlag) {
    music->PlayLobbyMusic();
    music->PlayCastleMusic();
    EXPECT_EQ(ActiveClip(), castle);
    music->PlayLobbyMusic();
    EXPECT_EQ(ActiveClip(), lobby);
    music->PlayCastleMusic();
    EXPECT_EQ(ActiveClip(), castle);
    // Lobby, castle, lobby, castle: going back to earlier music counts as a new play.
    EXPECT_EQ(Plays().size(), 4u);
    EXPECT_TRUE(music->IsPlayingCastleMusic());
    EXPECT_FALSE(music->IsPlayingLobbyMusic());
    EXPECT_FALSE(music->IsPlayingBattleMusic());
    runner.RunFor(2.1f);
    EXPECT_FLOAT_EQ(audio->MusicSource(audio->ActiveMusicSourceIndex()).volume(), 0.7f) << "two-second fade";
}

TEST_F(MusicManagerTest, AnEmptyTrackListIsReportedAndChangesNothing) {
    music->PlayLobbyMusic();
    // Lobby music is already playing here, so there is a state that the failed request could
    // wrongly change.
    music->battleTracks.clear();
    ps::log::Capture capture;
    const size_t plays = Plays().size();
    music->PlayBattleMusic();
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "battle music list has no tracks"), 1);
    EXPECT_EQ(Plays().size(), plays);
    EXPECT_TRUE(music->IsPlayingLobbyMusic());
    EXPECT_FALSE(music->IsPlayingBattleMusic());
}

}  // namespace
