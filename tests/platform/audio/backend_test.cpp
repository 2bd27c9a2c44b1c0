#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

ClipPtr ToneClip(const char* name, double seconds, int rate = 1000) {
    return AudioClip::FromFloat(name, std::vector<float>(static_cast<size_t>(seconds * rate), 0.25f), rate);
}

struct SilentBackendTest : ::testing::Test {
    double now = 0;
    // Four voices and a record of eight entries, small enough for the tests to fill both.
    SilentBackend backend{4, 8};
    void SetUp() override {
        // The clock reads the now member through this, so a test moves time just by assigning to
        // it.
        backend.SetClock([this] { return now; });
    }
};

TEST_F(SilentBackendTest, OneShotEndsAfterTheClipsLengthAndLoopsDoNot) {
    const VoiceId once = backend.Start(ToneClip("once", 0.5), 0.8f, false);
    const VoiceId loop = backend.Start(ToneClip("loop", 0.5), 1.0f, true);
    now = 0.49;
    EXPECT_TRUE(backend.IsPlaying(once));
    now = 0.5;
    EXPECT_FALSE(backend.IsPlaying(once));
    now = 100;
    EXPECT_TRUE(backend.IsPlaying(loop));
    backend.Stop(loop);
    EXPECT_FALSE(backend.IsPlaying(loop));
}

TEST_F(SilentBackendTest, APausedSoundHoldsStillUntilNoReasonIsLeftAndTheBackgroundPausesAtOnce) {
    const VoiceId once = backend.Start(ToneClip("once", 1.0), 1.0f, false);
    now = 0.4;
    backend.SetPaused(AudioPause::Game, true);
    backend.SetPaused(AudioPause::App, true);
    now = 50;
    EXPECT_TRUE(backend.IsPlaying(once)) << "no time passes for it while paused";
    backend.SetPaused(AudioPause::Game, false);
    now = 60;
    EXPECT_TRUE(backend.IsPlaying(once)) << "still held for the other reason";
    backend.SetPaused(AudioPause::App, false);
    EXPECT_FALSE(backend.Paused());
    now = 60.55;
    EXPECT_TRUE(backend.IsPlaying(once));
    now = 60.65;
    EXPECT_FALSE(backend.IsPlaying(once)) << "0.4 s before the pause and 0.6 s after it";

    // Attached, the sound stops the moment the background is fed, before any frame runs.
    Engine engine;
    backend.AttachTo(engine);
    engine.input().FeedPause(true);
    EXPECT_TRUE(backend.Paused());
    engine.input().FeedPause(false);
    EXPECT_FALSE(backend.Paused());
}

TEST_F(SilentBackendTest, RecordsPlaysVolumesAndStopsInOrder) {
    const auto clip = ToneClip("hit", 1);
    const VoiceId v = backend.Start(clip, 0.5f, false);
    backend.SetVolume(v, 2.0f);  // clamped
    backend.Stop(v);
    backend.Stop(v);  // already stopped: not recorded
    const auto entries = backend.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].action, SilentBackend::Action::Play);
    EXPECT_EQ(entries[0].clip, clip);
    EXPECT_FLOAT_EQ(entries[0].volume, 0.5f);
    EXPECT_EQ(entries[1].action, SilentBackend::Action::Volume);
    EXPECT_FLOAT_EQ(entries[1].volume, 1.0f);
    EXPECT_EQ(entries[2].action, SilentBackend::Action::Stop);
}

TEST_F(SilentBackendTest, RecordKeepsTheNewestEntriesWhenFull) {
    const auto clip = ToneClip("tick", 0.01);
    for (int i = 0; i < 12; ++i) {
        backend.Start(clip, static_cast<float>(i) / 100.0f, false);
        now += 1;
    }
    const auto entries = backend.Entries();
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_FLOAT_EQ(entries.front().volume, 0.04f);
    EXPECT_FLOAT_EQ(entries.back().volume, 0.11f);
}

TEST_F(SilentBackendTest, AReusedSlotIgnoresTheOldVoiceId) {
    const auto clip = ToneClip("short", 0.1);
    const VoiceId old = backend.Start(clip, 1, false);
    now = 1;  // ended; its slot is free again
    VoiceId fresh = 0;
    for (int i = 0; i < 4; ++i) fresh = backend.Start(clip, 1, true);
    EXPECT_NE(fresh, 0u);
    EXPECT_EQ(backend.Start(clip, 1, true), 0u) << "all four voices busy";
    backend.Stop(old);
    EXPECT_EQ(backend.PlayingCount(), 4);
}

TEST_F(SilentBackendTest, EmptyOrMissingClipsDoNotStart) {
    EXPECT_EQ(backend.Start(nullptr, 1, false), 0u);
    EXPECT_EQ(backend.Start(AudioClip::FromFloat("empty", {}, 22050), 1, false), 0u);
    EXPECT_TRUE(backend.Entries().empty());
}

TEST(AudioClip, FloatSamplesAreClampedAndNonFiniteBecomeSilence) {
    const auto clip = AudioClip::FromFloat("c", {2.0f, -2.0f, 0.5f, std::nanf("")}, 22050);
    // Samples are scaled by 32767 and rounded: 2 is clamped to 1 and gives 32767, -2 gives -32767,
    // and 0.5 gives 16383.5, which rounds to 16384.
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{32767, -32767, 16384, 0}));
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 22050);
    EXPECT_THROW(AudioClip("bad", {}, 22050, 3), std::invalid_argument);
}

// A canonical PCM WAV file of interleaved 16-bit samples.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int rate,
              int channels) {
    std::ofstream f(path, std::ios::binary);
    // The integers are written in the machine's own byte order, which matches the little-endian
    // WAV fields only on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. Six samples take 12 bytes, so the field holds 48.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate * channels * 2));
    // Bytes per frame, one 16-bit sample for each channel. The rate field before it is this times
    // the sample rate.
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    f.write("data", 4);
    u32(bytes);
    f.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, LoadsAWavFileAndReportsOneItCannotRead) {
    test::TempDir dir;
    // Three stereo frames. They must come back unchanged, including -32768, which the float
    // conversion does not produce.
    WriteWav(dir / "door.wav", {100, -100, 2000, -2000, 32767, -32768}, 11025, 2);
    const auto clip = AudioClip::LoadWav((dir / "door.wav").string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "door");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 11025);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{100, -100, 2000, -2000, 32767, -32768}));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(dir / "broken.wav") << "RIFF nonsense";
    log::Capture capture;
    EXPECT_EQ(AudioClip::LoadWav((dir / "broken.wav").string()), nullptr);
    EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Error, "Cannot read the sound file"), 2);
}

TEST(AudioOutput, FallsBackToSilentWithOneInformationLineWhenNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::Capture capture;
    Engine engine;
    auto backend = OpenAudioOutput(engine, AudioOutput::Device);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(backend->Name(), "silent");
    EXPECT_EQ(&AudioBackendOf(engine), backend.get());
    EXPECT_EQ(capture.Count(log::Level::Info, "No audio device"), 1);
    EXPECT_EQ(capture.Lines().size(), 1u);
    backend.reset();
    EXPECT_EQ(AudioBackendOf(engine).Name(), "silent") << "a destroyed backend is no longer the engine's";
}

TEST(AudioOutput, ABackendMayOutliveItsEngine) {
    SilentBackend backend;
    {
        Engine engine;
        backend.AttachTo(engine);
        EXPECT_EQ(engine.audio(), &backend);
        EXPECT_EQ(backend.engine(), &engine);
    }
    EXPECT_EQ(backend.engine(), nullptr);
}

TEST(MixerBackend, PlaysStopsAndForgetsVoicesOnTheDummyDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerBackend::Open(error, 4);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(mixer, nullptr) << error;
    const auto clip = ToneClip("tone", 2, 22050);
    const VoiceId loop = mixer->Start(clip, 0.5f, true);
    const VoiceId once = mixer->Start(clip, 0.5f, false);
    EXPECT_TRUE(mixer->IsPlaying(loop));
    EXPECT_TRUE(mixer->IsPlaying(once));
    mixer->SetVolume(loop, 0.1f);
    mixer->Stop(loop);
    EXPECT_FALSE(mixer->IsPlaying(loop));
    const VoiceId reuse = mixer->Start(clip, 1, false);  // takes the freed channel
    EXPECT_TRUE(mixer->IsPlaying(reuse));
    EXPECT_FALSE(mixer->IsPlaying(loop)) << "an old id does not reach the reused channel";
    EXPECT_EQ(mixer->Start(nullptr, 1, false), 0u);
    // A silent clip stores no samples but plays for its length like any other.
    const auto hush = AudioClip::Silent("hush", 22050, 22050);
    EXPECT_TRUE(hush->Samples().empty());
    EXPECT_DOUBLE_EQ(hush->Length(), 1.0);
    EXPECT_TRUE(mixer->IsPlaying(mixer->Start(hush, 1, false)));
}

TEST(MixerBackend, TheDeviceEndsOneShotsLoopsTheRestAndLoadsNoDecoder) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = MixerBackend::Open(error, 2);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(mixer, nullptr) << error;
    const VoiceId blip = mixer->Start(ToneClip("blip", 0.02, 22050), 1, false);
    const VoiceId hum = mixer->Start(ToneClip("hum", 0.02, 22050), 1, true);
    for (int i = 0; i < 200 && mixer->IsPlaying(blip); ++i) SDL_Delay(10);
    EXPECT_FALSE(mixer->IsPlaying(blip));
    EXPECT_TRUE(mixer->IsPlaying(hum));
    // Samples in memory need no decoder: SDL2_mixer and its libraries stay out of the process.
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        EXPECT_EQ(line.find("libSDL2_mixer"), std::string::npos) << line;
}

}  // namespace
}  // namespace ps
