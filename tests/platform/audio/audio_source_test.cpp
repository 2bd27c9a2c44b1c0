#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/silent_backend.h"
#include "platform/log/log.h"
#include "support/harness.h"

namespace ps {
namespace {

// At 1000 samples a second the sample count is the length in milliseconds: 0.5 seconds gives 500
// samples.
ClipPtr Clip(const char* name, double seconds) {
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.25f), 1000);
}

class AudioSourceTest : public test::HarnessTest {
  protected:
    SilentBackend backend;
    AudioSource* source = nullptr;
    void SetUp() override {
        backend.AttachTo(engine());
        source = &scene().CreateObject("Speaker").AddComponent<AudioSource>();
    }
    std::vector<SilentBackend::Entry> Plays() const { return backend.Entries(SilentBackend::Action::Play); }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirLengthOnTheEngineClock) {
    const auto shot = Clip("shot", 0.5);
    source->SetVolume(0.8f);
    source->PlayOneShot(shot, 0.5f);
    runner.RunFor(0.25f);
    source->PlayOneShot(shot, 1.0f);
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(Plays()[1].volume, 0.8f);
    EXPECT_EQ(backend.PlayingCount(), 2) << "the second does not cut the first";
    runner.RunFor(0.3f);
    EXPECT_EQ(backend.PlayingCount(), 1);
    runner.RunFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEveryPlayingVoice) {
    source->SetClip(Clip("music", 10));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip("shot", 10), 0.5f);
    source->SetVolume(0.6f);
    ASSERT_EQ(backend.PlayingCount(), 2);
    // Entries come in start order, so plays[0] is the main voice and plays[1] the one-shot, which
    // keeps its own scale of 0.5 through later changes: 0.6 * 0.5 = 0.3.
    const auto plays = Plays();
    EXPECT_FLOAT_EQ(backend.VolumeOf(plays[0].voice), 0.6f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(plays[1].voice), 0.3f);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(backend.VolumeOf(plays[0].voice), 0.0f);
    EXPECT_FLOAT_EQ(source->volume(), 0.6f);
    source->SetMute(false);
    // 7 is clamped to 1, which leaves the one-shot at 1 * 0.5.
    source->SetVolume(7.0f);
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    EXPECT_FLOAT_EQ(backend.VolumeOf(plays[1].voice), 0.5f);
}

TEST_F(AudioSourceTest, PlayRestartsTheMainVoiceAndStopEndsEverything) {
    source->SetClip(Clip("loop", 1));
    source->SetLoop(true);
    source->Play();
    source->Play();
    source->PlayOneShot(Clip("shot", 5), 1);
    EXPECT_EQ(backend.PlayingCount(), 2) << "the first Play was restarted, not doubled";
    // Three seconds is three rounds of the looping clip but less than the 5 s shot, so Stop still
    // has two voices to end.
    runner.RunFor(3);
    EXPECT_TRUE(source->isPlayingMain()) << "looping";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheMainVoiceOnly) {
    source->SetClip(Clip("a", 5));
    source->Play();
    source->PlayOneShot(Clip("shot", 5), 1);
    source->SetClip(nullptr);
    EXPECT_FALSE(source->isPlayingMain());
    EXPECT_TRUE(source->isPlaying());
    source->Play();  // no clip: nothing
    EXPECT_EQ(backend.PlayingCount(), 1);
}

TEST_F(AudioSourceTest, WhenEveryOneShotVoiceIsBusyTheOldestIsCut) {
    std::vector<ClipPtr> clips;
    // The inclusive bound makes one clip more than there are one-shot voices. Each clip is a
    // separate object, so the pointer in the Stop entry shows which voice was cut.
    for (int i = 0; i <= AudioSource::kOneShots; ++i)
        clips.push_back(Clip(("c" + std::to_string(i)).c_str(), 10));
    for (const auto& clip : clips) source->PlayOneShot(clip, 1);
    EXPECT_EQ(backend.PlayingCount(), AudioSource::kOneShots);
    const auto stops = backend.Entries(SilentBackend::Action::Stop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].clip, clips[0]);
}

TEST_F(AudioSourceTest, ADisabledSourceRefusesToPlayAndDisablingStopsIt) {
    source->SetClip(Clip("loop", 1));
    source->SetLoop(true);
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_EQ(backend.PlayingCount(), 0);
    // Capturing starts after the deactivation, so the two warnings counted are one for Play and
    // one for PlayOneShot.
    log::Capture capture;
    source->Play();
    source->PlayOneShot(Clip("shot", 1), 1);
    EXPECT_EQ(backend.PlayingCount(), 0);
    EXPECT_EQ(capture.Count(log::Level::Warning, "disabled audio source on Speaker"), 2);
}

TEST_F(AudioSourceTest, VoicesOfAnEarlierBackendAreForgotten) {
    source->SetClip(Clip("loop", 1));
    source->SetLoop(true);
    source->Play();
    SilentBackend other;
    other.AttachTo(engine());
    EXPECT_FALSE(source->isPlaying());
    source->Stop();  // must not reach the new backend with an old id
    EXPECT_TRUE(other.Entries().empty());
    backend.AttachTo(engine());
}

}  // namespace
}  // namespace ps
