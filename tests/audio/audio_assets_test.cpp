#include <gtest/gtest.h>

#include <fstream>

#include "audio/audio_assets.h"
#include "audio/audio_setup.h"
#include "audio_fixture.h"
#include "platform/audio/synth.h"
#include "platform/files/data_dir.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

std::vector<float> ToFloat(const ps::AudioClip& clip) {
    std::vector<float> out;
    for (int16_t s : clip.Samples()) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

TEST(ClipBank, EveryClipIsAudibleShortAndNeverClips) {
    const ClipBank& bank = ClipBank::Shared();
    // An empty bank would pass the loop below without checking a single clip, so the test stops
    // here.
    ASSERT_FALSE(bank.Clips().empty());
    for (const auto& clip : bank.Clips()) {
        const auto samples = ToFloat(*clip);
        // The name decides the length limits: a clip such as "lobby_theme" must last 8 to 20
        // seconds, any other at most 2.
        const bool music = clip->Name().ends_with("_theme");
        // A peak of 0.9 is about 29490 of 32767, which leaves room below full scale. The lower
        // limit on the average level rules out clips that are nearly silent.
        EXPECT_LE(ps::synth::Peak(samples), 0.9f) << clip->Name();
        EXPECT_GT(ps::synth::Rms(samples), 0.05f) << clip->Name();
        if (music) {
            EXPECT_GE(clip->Length(), 8.0) << clip->Name();
            EXPECT_LE(clip->Length(), 20.0) << clip->Name();
        } else {
            EXPECT_LE(clip->Length(), 2.0) << clip->Name();
        }
    }
    EXPECT_NE(bank.Find("lobby_theme"), nullptr);
    EXPECT_EQ(bank.Find("nothing"), nullptr);

    // A run nobody hears gets the same clips, names and lengths, without their sound.
    const ClipBank& silent = ClipBank::Shared(ClipSound::Silent);
    // The loop indexes both banks with the size of one, so it must not run when the sizes differ.
    ASSERT_EQ(silent.Clips().size(), bank.Clips().size());
    for (size_t i = 0; i < bank.Clips().size(); ++i) {
        const ps::AudioClip& quiet = *silent.Clips()[i];
        EXPECT_EQ(quiet.Name(), bank.Clips()[i]->Name());
        EXPECT_EQ(quiet.Frames(), bank.Clips()[i]->Frames()) << quiet.Name();
        EXPECT_EQ(ps::synth::Peak(ToFloat(quiet)), 0.0f) << quiet.Name();
    }
}

class AudioAssetsTest : public AudioFixture {};

TEST_F(AudioAssetsTest, TheAuthoredDataGivesEverySoundOfTheGameAndEveryMusic) {
    ps::log::Capture capture;
    AudioManager& audio = CreateAudio(scene(), ps::ResolveAssetsDir() / "audio");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    // These are group IDs as the data spells them, some with spaces and some without, so a renamed
    // group fails here under its name.
    for (const char* name : {"Click",
                             "Grab",
                             "Release",
                             "GrabAlly",
                             "ReleaseAlly",
                             "CharHitGround",
                             "CharDropOut",
                             "Ally",
                             "Trap",
                             "Collect Treasure",
                             "Collect Key",
                             "Supplement",
                             "Hit",
                             "Hit Light",
                             "Hit Heavy",
                             "Collect Chest",
                             "Collect Weapon Light",
                             "Collect Weapon Heavy",
                             "Transformation",
                             "Power Up",
                             "Explode",
                             "Win",
                             "Lose",
                             "Die",
                             "Purchase",
                             "LuckySpinGold",
                             "LuckySpinSkin",
                             "Spin Tick"}) {
        EXPECT_NE(audio.Library()->GetClipFromName(name), nullptr) << name;
    }
    MusicManager& music = *MusicManager::Instance();
    EXPECT_FALSE(music.lobbyTracks.empty());
    EXPECT_FALSE(music.battleTracks.empty());
    EXPECT_FALSE(music.castleTracks.empty());
    music.PlayLobbyMusic();
    EXPECT_EQ(Plays().back().clip->Name(), "lobby_theme");
}

TEST_F(AudioAssetsTest, BadOrMissingDataIsReportedAndLeavesTheRestWorking) {
    ps::test::TempDir dir;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded. The second group has a number as its ID, and music.json does not exist yet.
    std::ofstream(dir.Path() / "sound_groups.json")
        << R"({"soundGroups": [{"groupID": "Click", "group": ["click", "no_such_clip"]}, {"groupID": 5}]})";
    ps::log::Capture capture;
    AudioAssets assets = LoadAudioAssets(dir.Path(), ClipBank::Shared());
    // One malformed group empties the whole list, even though the "Click" group before it is well
    // formed.
    EXPECT_TRUE(assets.soundGroups.empty());
    EXPECT_TRUE(assets.lobbyTracks.empty());
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "soundGroups[1].groupID"), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Cannot read the audio data"), 1);

    // Opening the file again replaces its content. Now the shape is right and only a clip name is
    // unknown, which costs the group that clip and not the rest.
    std::ofstream(dir.Path() / "sound_groups.json")
        << R"({"soundGroups": [{"groupID": "Click", "group": ["click", "no_such_clip"]}]})";
    std::ofstream(dir.Path() / "music.json") << R"({"lobbyTracks": ["lobby_theme"]})";
    AudioManager& audio = CreateAudio(scene(), dir.Path());
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "Unknown clip \"no_such_clip\" in sound group \"Click\""),
              1);
    EXPECT_EQ(audio.Library()->GetClipFromName("Click")->Name(), "click");
    // music.json gives only the lobby list, and a list it leaves out stays empty.
    EXPECT_TRUE(MusicManager::Instance()->battleTracks.empty());
}

}  // namespace
