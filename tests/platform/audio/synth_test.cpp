/*
 * Tests the sound synthesis from the bottom up: the envelope curve, one tone added to a buffer,
 * loudness scaling, the note text parser, and a whole song rendered as a loop. Notes from the
 * parser and a tone make a part, and the renderer mixes parts into one buffer. Expected values are
 * worked out by hand from short buffers at low sample rates.
 */
#include <gtest/gtest.h>

#include "platform/audio/song.h"
#include "platform/audio/synth.h"

namespace ps::synth {
namespace {

TEST(Envelope, RisesDecaysHoldsAndReleasesToSilence) {
    // The second argument of At is how long the note is held. Attack reaches 1 at 0.1 s, decay
    // reaches 0.5 at 0.2 s, and release starts at 1 s. Halfway through the release the level is
    // 0.5 * 0.5 * 0.5 = 0.125.
    const Envelope env{.attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f};
    EXPECT_FLOAT_EQ(env.At(0, 1), 0);
    EXPECT_FLOAT_EQ(env.At(0.1f, 1), 1);
    EXPECT_FLOAT_EQ(env.At(0.5f, 1), 0.5f);
    EXPECT_NEAR(env.At(1.1f, 1), 0.125f, 1e-5f);  // halfway through the release, quadratic
    EXPECT_FLOAT_EQ(env.At(1.2f, 1), 0);
    EXPECT_FLOAT_EQ(env.At(-1, 1), 0);
}

TEST(AddTone, ATailPastTheEndWrapsToTheStartOnlyWhenAsked) {
    // The tone covers samples 900 to 1100 plus a 10-sample release, but the buffer has 1000. The
    // part past the end is dropped in one buffer and lands at the start of the other.
    const Tone tone{.wave = Wave::Square,
                    .start = 0.9f,
                    .length = 0.2f,
                    .frequency = 100,
                    .envelope = {0.001f, 0.01f, 1.0f, 0.01f}};
    auto cut = Silence(1000, 1);
    auto wrapped = Silence(1000, 1);
    AddTone(cut, 1000, tone);
    AddTone(wrapped, 1000, tone, true);
    EXPECT_EQ(Peak(std::vector<float>(cut.begin(), cut.begin() + 100)), 0.0f);
    EXPECT_GT(Peak(std::vector<float>(wrapped.begin(), wrapped.begin() + 100)), 0.1f);
    EXPECT_GT(Peak(std::vector<float>(cut.begin() + 900, cut.end())), 0.1f);
}

TEST(Normalise, ReachesTheLoudnessTargetButNeverThePeakLimit) {
    std::vector<float> quiet(1000, 0.01f);
    // The loudness is 0.01, so a gain of 20 reaches 0.2 with the peak well under 0.9.
    Normalise(quiet, 0.2f, 0.9f);
    EXPECT_NEAR(Rms(quiet), 0.2f, 1e-4f);
    std::vector<float> spiky(1000, 0.0f);
    spiky[10] = 0.5f;
    // A single spike has an Rms of about 0.016. Reaching 0.2 would push the peak to about 6.3, so
    // the limit decides and the gain is only 1.8.
    Normalise(spiky, 0.2f, 0.9f);
    EXPECT_NEAR(Peak(spiky), 0.9f, 1e-5f);
    std::vector<float> silent(10, 0.0f);
    // With a loudness of 0 there is no gain to compute, and the buffer must stay at 0 rather than
    // turn into NaN.
    Normalise(silent, 0.2f, 0.9f);
    EXPECT_EQ(Peak(silent), 0.0f);
}

TEST(ParseNotes, ReadsPitchesLengthsAndRests) {
    // The second argument is the starting beat, and the third scales how long a note sounds but
    // not how far the next one moves on. C4 sounds for 1 * 0.5 beats, yet F#4 starts at 4 + 1 +
    // 0.5 = 5.5. The rest and the bar line give no note.
    const auto notes = ParseNotes("C4:1 -:0.5 F#4:0.5 | Bb3:2", 4, 0.5f);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_FLOAT_EQ(notes[0].pitch, 60);
    EXPECT_FLOAT_EQ(notes[0].beat, 4);
    EXPECT_FLOAT_EQ(notes[0].beats, 0.5f);
    EXPECT_FLOAT_EQ(notes[1].pitch, 66);
    EXPECT_FLOAT_EQ(notes[1].beat, 5.5f);
    EXPECT_FLOAT_EQ(notes[2].pitch, 58);
    EXPECT_FLOAT_EQ(notes[2].beat, 6);
}

TEST(ParseNotes, RejectsBadTokens) {
    // Each text has one fault, in order: no length, unknown letter, no octave, zero length, length
    // not a number, negative length, stray letter, second decimal point.
    for (const char* text : {"C4", "H4:1", "C:1", "C4:0", "C4:x", "C4:-1", "Cx4:1", "C4:1.5.2"}) {
        EXPECT_THROW(ParseNotes(text), std::invalid_argument) << text;
    }
}

TEST(RenderSong, LoopsWithoutASeam) {
    // At 60 bpm four beats last 4 s, or 32000 samples at 8000 a second. The note ends exactly at
    // the loop's end, so its 0.5 s release must wrap, and the opening rest means nothing else can
    // sound there.
    Song song{.bpm = 60, .beats = 4, .parts = {}};
    song.parts.push_back(Part{Tone{.wave = Wave::Triangle, .envelope = {0.001f, 0.1f, 1.0f, 0.5f}},
                              ParseNotes("-:3.5 A4:0.5"), 0});
    const auto loop = RenderSong(song, 8000);
    ASSERT_EQ(loop.size(), 32000u);
    // The release of the last note sounds at the start of the loop.
    EXPECT_GT(Peak(std::vector<float>(loop.begin(), loop.begin() + 800)), 0.05f);
}

}  // namespace
}  // namespace ps::synth
