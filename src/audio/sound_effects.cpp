#include "audio/sound_effects.h"

#include <string>

#include "platform/audio/synth.h"

namespace ps {

using ps::synth::Envelope;
using ps::synth::NoteHz;
using ps::synth::Tone;
using ps::synth::Wave;

namespace {

// Set while the effects of a silent bank are made: clips keep their names and lengths, no sound.
thread_local bool tSilent = false;

// A clip under construction: tones mixed into a fixed length, then shaped and normalised.
class Effect {
  public:
    Effect(std::string name_, float seconds)
        : name(std::move(name_)),
          frames(ps::synth::SilenceFrames(kSynthRate, seconds)),
          samples(tSilent ? std::vector<float>{} : ps::synth::Silence(kSynthRate, seconds)) {}
    Effect& Add(const Tone& tone) {
        if (!tSilent) ps::synth::AddTone(samples, kSynthRate, tone);
        return *this;
    }
    /// Arpeggio of `pitches` (MIDI), one every `step` seconds from `start`, each held `hold`.
    Effect& Arpeggio(Tone tone, std::initializer_list<float> pitches, float start, float step, float hold) {
        for (float p : pitches) {
            tone.start = start;
            tone.length = hold;
            tone.frequency = NoteHz(p);
            Add(tone);
            start += step;
        }
        return *this;
    }
    ps::ClipPtr Finish(float lowPass = 9000, float loudness = 0.17f) {
        if (tSilent) return ps::AudioClip::Silent(name, static_cast<int64_t>(frames), kSynthRate);
        ps::synth::LowPass(samples, kSynthRate, lowPass);
        const size_t fade = std::min<size_t>(samples.size(), kSynthRate / 200);  // 5 ms
        for (size_t i = 0; i < fade; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        ps::synth::Normalise(samples, loudness, 0.89f);
        return ps::AudioClip::FromFloat(name, samples, kSynthRate);
    }

  private:
    std::string name;
    // Kept apart from the buffer size because a silent effect has an empty buffer but still has to
    // report its full length.
    size_t frames;
    std::vector<float> samples;
};

// A 2 ms attack, then a decay to a sustain level of zero, so the tone dies away by itself instead
// of being held.
constexpr Envelope Pluck(float decay, float release = 0.03f) {
    return {0.002f, decay, 0.0f, release};
}

// A 35 ms triangle carries the pitch and a 6 ms noise burst gives the sharp edge at the front. The
// clip is 0.07 s long, so the triangle's 0.03 s release fits after its length (0.065 s).
ps::ClipPtr Click() {
    return Effect("click", 0.07f)
        .Add({.wave = Wave::Triangle,
              .length = 0.035f,
              .frequency = 1400,
              .slide = -7,
              .gain = 0.8f,
              .envelope = Pluck(0.03f)})
        .Add({.wave = Wave::Noise,
              .length = 0.006f,
              .frequency = 9000,
              .gain = 0.25f,
              .envelope = Pluck(0.005f, 0.004f)})
        .Finish(7000, 0.12f);
}

// The sign of `semis` sets the direction: "grab" slides up by 7, "release" down by 9. The clip is
// 0.08 s longer than the tone to leave room for its 0.06 s release. `duty` matters only for a
// square wave, so the triangle and sine callers leave it at the default.
ps::ClipPtr Whoop(const char* name, float fromHz, float semis, float length, Wave wave, float duty = 0.5f) {
    return Effect(name, length + 0.08f)
        .Add({.wave = wave,
              .length = length,
              .frequency = fromHz,
              .slide = semis,
              .duty = duty,
              .gain = 0.7f,
              .envelope = {0.01f, length, 0.4f, 0.06f}})
        .Finish(5000, 0.14f);
}

// A falling sine gives the weight and 40 ms of noise gives the contact, with `noiseGain` balancing
// the two. The noise has its own low-pass at 1800, well under the 4000 applied to the whole mix,
// so it stays dull.
ps::ClipPtr Thud(const char* name, float hz, float length, float noiseGain) {
    return Effect(name, length + 0.1f)
        .Add({.wave = Wave::Sine,
              .length = length,
              .frequency = hz,
              .slide = -19,
              .gain = 0.9f,
              .envelope = Pluck(length)})
        .Add({.wave = Wave::Noise,
              .length = 0.04f,
              .frequency = 6000,
              .gain = noiseGain,
              .lowPass = 1800,
              .envelope = Pluck(0.04f)})
        .Finish(4000, 0.2f);
}

// `hz` tunes both pitched layers, because the square starts at three times the sine: 180 gives
// 540. `snap` is the level of the noise. Lengths and envelopes are fixed, so the numbered variants
// differ only in pitch and noise level.
ps::ClipPtr Hit(const std::string& name, float hz, float snap) {
    return Effect(name, 0.22f)
        .Add({.wave = Wave::Sine,
              .length = 0.12f,
              .frequency = hz,
              .slide = -14,
              .gain = 0.9f,
              .envelope = Pluck(0.12f)})
        .Add({.wave = Wave::Noise,
              .length = 0.05f,
              .frequency = 11025,
              .gain = snap,
              .lowPass = 3000,
              .envelope = Pluck(0.05f)})
        .Add({.wave = Wave::Square,
              .length = 0.03f,
              .frequency = hz * 3,
              .slide = -12,
              .duty = 0.3f,
              .gain = 0.2f,
              .envelope = Pluck(0.03f)})
        .Finish(6000, 0.2f);
}

// The noise swells over 15 ms and the square enters at 20 ms, so a short swish leads into the
// blow. `hz` tunes the square only; the noise is set up the same way in both variants.
ps::ClipPtr HitLight(const std::string& name, float hz) {
    return Effect(name, 0.16f)
        .Add({.wave = Wave::Noise,
              .length = 0.07f,
              .frequency = 11025,
              .slide = -12,
              .gain = 0.5f,
              .lowPass = 6000,
              .envelope = {0.015f, 0.06f, 0.0f, 0.02f}})
        .Add({.wave = Wave::Square,
              .start = 0.02f,
              .length = 0.05f,
              .frequency = hz,
              .slide = -9,
              .duty = 0.25f,
              .gain = 0.45f,
              .envelope = Pluck(0.06f)})
        .Finish(7000, 0.15f);
}

// Longer and lower than Hit. The square starts at three quarters of the sine's pitch, so 110 gives
// 82.5, and is filtered at 900 to thicken the bottom without adding an edge. The sine's 0.25 s and
// 0.06 s release end at 0.31 s, inside the 0.38 s clip.
ps::ClipPtr HitHeavy(const std::string& name, float hz) {
    return Effect(name, 0.38f)
        .Add({.wave = Wave::Sine,
              .length = 0.25f,
              .frequency = hz,
              .slide = -19,
              .gain = 1.0f,
              .envelope = Pluck(0.25f, 0.06f)})
        .Add({.wave = Wave::Noise,
              .length = 0.1f,
              .frequency = 8000,
              .slide = -12,
              .gain = 0.55f,
              .lowPass = 1800,
              .envelope = Pluck(0.1f)})
        .Add({.wave = Wave::Square,
              .length = 0.08f,
              .frequency = hz * 0.75f,
              .slide = -7,
              .gain = 0.3f,
              .lowPass = 900,
              .envelope = Pluck(0.1f)})
        .Finish(4500, 0.22f);
}

// Two quick notes, the second five semitones above the first and starting just as the first one's
// hold ends. CoinShower repeats the same interval.
ps::ClipPtr Coin(const char* name) {
    Tone square{.wave = Wave::Square, .duty = 0.25f, .gain = 0.55f, .envelope = {0.002f, 0.25f, 0.2f, 0.12f}};
    return Effect(name, 0.45f).Arpeggio(square, {83, 88}, 0, 0.07f, 0.07f).Finish(7000, 0.15f);
}

// The two squares start at 310 and 329, about a semitone apart, and have the same slide, so they
// clash all the way down. That dissonance makes the alarm; changing one slide alone would pull the
// pair apart.
ps::ClipPtr Trap() {
    return Effect("trap", 0.45f)
        .Add({.wave = Wave::Square,
              .length = 0.3f,
              .frequency = 310,
              .slide = -5,
              .duty = 0.35f,
              .gain = 0.4f,
              .envelope = Pluck(0.3f, 0.08f)})
        .Add({.wave = Wave::Square,
              .length = 0.3f,
              .frequency = 329,
              .slide = -5,
              .duty = 0.5f,
              .gain = 0.35f,
              .envelope = Pluck(0.28f, 0.08f)})
        .Add({.wave = Wave::Noise,
              .length = 0.06f,
              .frequency = 11025,
              .gain = 0.5f,
              .lowPass = 5000,
              .envelope = Pluck(0.06f)})
        .Finish(5000, 0.17f);
}

// The clip length follows the number of notes, plus a 0.4 s tail for the last one to ring: four
// pitches at step 0.06 give 0.64 s, two at 0.09 give 0.58 s.
ps::ClipPtr Sparkle(const char* name, std::initializer_list<float> pitches, float step) {
    Tone bell{.wave = Wave::Triangle, .gain = 0.6f, .envelope = Pluck(0.25f, 0.1f)};
    Tone shimmer{.wave = Wave::Sine, .gain = 0.25f, .envelope = Pluck(0.2f, 0.1f)};
    Effect fx(name, step * static_cast<float>(pitches.size()) + 0.4f);
    fx.Arpeggio(bell, pitches, 0, step, step);
    std::vector<float> octave;
    // Twelve MIDI notes up is one octave, so the shimmer doubles the frequency of each bell note.
    for (float p : pitches) octave.push_back(p + 12);
    // The shimmer trails the bell by 10 ms.
    float start = 0.01f;
    for (float p : octave) {
        // Does by hand what Arpeggio does, because Arpeggio takes an initializer_list and one
        // cannot be made from a vector filled at run time.
        shimmer.start = start;
        shimmer.length = step;
        shimmer.frequency = NoteHz(p);
        fx.Add(shimmer);
        start += step;
    }
    return fx.Finish(9000, 0.15f);
}

// The overtone pitches are the ting pitches plus 12, with the same start, step and hold, so each
// note sounds together with its octave. Change both lists together.
ps::ClipPtr Key() {
    Tone ting{.wave = Wave::Sine, .gain = 0.7f, .envelope = Pluck(0.3f, 0.1f)};
    Tone overtone{.wave = Wave::Sine, .gain = 0.25f, .envelope = Pluck(0.15f, 0.05f)};
    Effect fx("key", 0.55f);
    fx.Arpeggio(ting, {91, 96}, 0, 0.1f, 0.1f).Arpeggio(overtone, {103, 108}, 0, 0.1f, 0.1f);
    return fx.Finish(10000, 0.13f);
}

// The triangle starts at twice the sine's frequency but enters 50 ms later and quieter, so it
// brightens a sound that is already rising. The fast vibrato on the sine alone makes the wobble.
ps::ClipPtr Supplement() {
    return Effect("supplement", 0.4f)
        .Add({.wave = Wave::Sine,
              .length = 0.28f,
              .frequency = 520,
              .slide = 12,
              .gain = 0.7f,
              .vibratoDepth = 1.2f,
              .vibratoRate = 18,
              .envelope = {0.01f, 0.1f, 0.6f, 0.08f}})
        .Add({.wave = Wave::Triangle,
              .start = 0.05f,
              .length = 0.2f,
              .frequency = 1040,
              .slide = 12,
              .gain = 0.25f,
              .envelope = {0.01f, 0.1f, 0.5f, 0.08f}})
        .Finish(8000, 0.15f);
}

// The low square is the lid; the three glint notes begin at 0.06 s, exactly when the lid's length
// ends. Changing the lid's length means moving the arpeggio's start as well.
ps::ClipPtr Chest() {
    Tone lid{.wave = Wave::Square,
             .length = 0.06f,
             .frequency = 180,
             .slide = 4,
             .duty = 0.4f,
             .gain = 0.45f,
             .lowPass = 1500,
             .envelope = Pluck(0.07f)};
    Tone glint{.wave = Wave::Triangle, .gain = 0.5f, .envelope = Pluck(0.15f, 0.08f)};
    return Effect("chest", 0.42f)
        .Add(lid)
        .Arpeggio(glint, {84, 88, 91}, 0.06f, 0.05f, 0.05f)
        .Finish(8000, 0.15f);
}

// The ringing part is a sine at `hz` with a second one a fifth above (times 1.5), both entering 20
// ms after the noise. The square sits three octaves down, so 2093 gives about 262, and `body` is
// its level: 0.15 for the light weapon, 0.5 for the heavy one.
ps::ClipPtr Shing(const char* name, float hz, float body) {
    return Effect(name, 0.55f)
        .Add({.wave = Wave::Noise,
              .length = 0.05f,
              .frequency = 11025,
              .gain = 0.35f,
              .lowPass = 8000,
              .envelope = Pluck(0.05f)})
        .Add({.wave = Wave::Sine,
              .start = 0.02f,
              .length = 0.35f,
              .frequency = hz,
              .gain = 0.5f,
              .vibratoDepth = 0.15f,
              .vibratoRate = 9,
              .envelope = Pluck(0.4f, 0.1f)})
        .Add({.wave = Wave::Sine,
              .start = 0.02f,
              .length = 0.3f,
              .frequency = hz * 1.5f,
              .gain = 0.25f,
              .envelope = Pluck(0.3f, 0.1f)})
        .Add({.wave = Wave::Square,
              .length = 0.1f,
              .frequency = hz / 8,
              .slide = 7,
              .gain = body,
              .lowPass = 1200,
              .envelope = Pluck(0.12f)})
        .Finish(9000, 0.15f);
}

// Notes 48 and 55 are a fifth apart and both tones have the same slide and length, so the interval
// holds as they rise. The square fades in more slowly than the saw. Length plus release is 0.85 s,
// inside the 0.9 s clip.
ps::ClipPtr Transformation() {
    return Effect("transformation", 0.9f)
        .Add({.wave = Wave::Saw,
              .length = 0.7f,
              .frequency = NoteHz(48),
              .slide = 24,
              .gain = 0.45f,
              .vibratoDepth = 0.4f,
              .vibratoRate = 8,
              .lowPass = 2500,
              .envelope = {0.05f, 0.2f, 0.8f, 0.15f}})
        .Add({.wave = Wave::Square,
              .length = 0.7f,
              .frequency = NoteHz(55),
              .slide = 24,
              .duty = 0.25f,
              .gain = 0.25f,
              .lowPass = 3000,
              .envelope = {0.1f, 0.2f, 0.7f, 0.15f}})
        .Finish(6000, 0.16f);
}

// The hold of 0.06 s is a little longer than the step of 0.055 s, so each note runs 5 ms into the
// next and the climb sounds unbroken. The fifth note starts at 0.22 s.
ps::ClipPtr PowerUp() {
    Tone square{.wave = Wave::Square, .duty = 0.25f, .gain = 0.5f, .envelope = {0.002f, 0.05f, 0.6f, 0.05f}};
    return Effect("power_up", 0.45f)
        .Arpeggio(square, {72, 76, 79, 84, 88}, 0, 0.055f, 0.06f)
        .Finish(7000, 0.15f);
}

// Noise with a steep downward slide forms the long blast, and a low sine under it adds a thump
// that ends sooner.
ps::ClipPtr Explode() {
    return Effect("explode", 1.0f)
        .Add({.wave = Wave::Noise,
              .length = 0.8f,
              .frequency = 9000,
              .slide = -30,
              .gain = 0.8f,
              .lowPass = 3500,
              .envelope = {0.003f, 0.7f, 0.0f, 0.1f}})
        .Add({.wave = Wave::Sine,
              .length = 0.45f,
              .frequency = 90,
              .slide = -14,
              .gain = 0.9f,
              .envelope = Pluck(0.45f, 0.1f)})
        .Finish(4000, 0.2f);
}

// Three rising notes lead to a fourth at 0.33 s, and a chord lands at 0.55 s. The chord's hold and
// 0.35 s release run to 1.45 s, inside the 1.6 s clip.
ps::ClipPtr Win() {
    Tone lead{.wave = Wave::Square,
              .duty = 0.5f,
              .gain = 0.4f,
              .vibratoDepth = 0.1f,
              .envelope = {0.005f, 0.08f, 0.6f, 0.08f}};
    Tone bass{.wave = Wave::Triangle, .gain = 0.6f, .envelope = {0.005f, 0.1f, 0.7f, 0.1f}};
    Effect fx("win", 1.6f);
    fx.Arpeggio(lead, {72, 76, 79}, 0, 0.11f, 0.1f).Arpeggio(lead, {84}, 0.33f, 0.2f, 0.18f);
    // The longer envelope affects only the calls below, since the earlier notes were already mixed
    // from their own copies.
    lead.envelope = {0.005f, 0.2f, 0.5f, 0.35f};
    // One call for each pitch, all with the same start, makes a chord; the step has no effect on a
    // single note.
    fx.Arpeggio(lead, {79}, 0.55f, 0, 0.55f)
        .Arpeggio(lead, {84}, 0.55f, 0, 0.55f)
        .Arpeggio(lead, {88}, 0.55f, 0, 0.55f);
    // The bass changes note at 0.33 s with the lead's fourth note and at 0.55 s with the chord, so
    // these times must move together.
    fx.Arpeggio(bass, {48, 55}, 0, 0.33f, 0.3f).Arpeggio(bass, {48}, 0.55f, 0, 0.6f);
    return fx.Finish(7000, 0.16f);
}

// The lead falls a semitone every 0.25 s from 67 to 64, and the low square follows an octave
// below, from 55 to 52.
ps::ClipPtr Lose() {
    Tone lead{.wave = Wave::Triangle,
              .gain = 0.6f,
              .vibratoDepth = 0.25f,
              .vibratoRate = 5,
              .envelope = {0.01f, 0.1f, 0.7f, 0.1f}};
    Tone low{.wave = Wave::Square, .duty = 0.25f, .gain = 0.2f, .envelope = {0.01f, 0.1f, 0.6f, 0.1f}};
    Effect fx("lose", 1.5f);
    fx.Arpeggio(lead, {67, 66, 65}, 0, 0.25f, 0.23f);
    // Only the last lead note gets the long release. It starts at 0.75 s, is held 0.45 s and
    // released over 0.3 s, which uses the 1.5 s clip to its very end; a longer note needs a longer
    // clip.
    lead.envelope.release = 0.3f;
    fx.Arpeggio(lead, {64}, 0.75f, 0, 0.45f).Arpeggio(low, {55, 54, 53, 52}, 0, 0.25f, 0.23f);
    return fx.Finish(5000, 0.16f);
}

// A single square wave falling by 24, with strong vibrato to make it waver on the way down.
ps::ClipPtr Die() {
    return Effect("die", 0.55f)
        .Add({.wave = Wave::Square,
              .length = 0.42f,
              .frequency = 440,
              .slide = -24,
              .duty = 0.5f,
              .gain = 0.5f,
              .vibratoDepth = 0.6f,
              .vibratoRate = 14,
              .lowPass = 2200,
              .envelope = {0.005f, 0.1f, 0.7f, 0.08f}})
        .Finish(4000, 0.16f);
}

ps::ClipPtr CoinShower() {
    Tone square{.wave = Wave::Square, .duty = 0.25f, .gain = 0.4f, .envelope = {0.002f, 0.15f, 0.2f, 0.08f}};
    Effect fx("coin_shower", 0.95f);
    const float roots[] = {79, 83, 86, 91};
    for (int i = 0; i < 4; ++i)
        fx.Arpeggio(square, {roots[i], roots[i] + 5}, 0.13f * static_cast<float>(i), 0.05f, 0.05f);
    return fx.Finish(7000, 0.15f);
}

ps::ClipPtr Fanfare() {
    Tone brass{.wave = Wave::Saw,
               .gain = 0.35f,
               .vibratoDepth = 0.15f,
               .lowPass = 3000,
               .envelope = {0.02f, 0.1f, 0.7f, 0.2f}};
    Effect fx("fanfare", 1.3f);
    fx.Arpeggio(brass, {67, 67, 72}, 0, 0.12f, 0.1f)
        .Arpeggio(brass, {76}, 0.36f, 0, 0.6f)
        .Arpeggio(brass, {72}, 0.36f, 0, 0.6f);
    Tone sparkle{.wave = Wave::Triangle, .gain = 0.3f, .envelope = Pluck(0.12f, 0.05f)};
    fx.Arpeggio(sparkle, {96, 100, 103, 108, 103, 100, 96}, 0.36f, 0.07f, 0.06f);
    return fx.Finish(7000, 0.16f);
}

// The shortest of the effects: a 20 ms sine with 4 ms of noise on its front.
ps::ClipPtr Tick() {
    return Effect("tick", 0.05f)
        .Add({.wave = Wave::Sine,
              .length = 0.02f,
              .frequency = 1900,
              .slide = -3,
              .gain = 0.7f,
              .envelope = Pluck(0.02f, 0.01f)})
        .Add({.wave = Wave::Noise,
              .length = 0.004f,
              .frequency = 11025,
              .gain = 0.3f,
              .envelope = Pluck(0.004f, 0.003f)})
        .Finish(8000, 0.1f);
}

}  // namespace

// The clips come back in the order listed, each under the name passed to its Effect. A new sound
// needs its call added here.
std::vector<ps::ClipPtr> SynthesiseEffects(bool silent) {
    // Puts the switch back to off when the function is left, also by an exception, so a silent run
    // cannot mute effects made later on this thread. It has to exist before the list is built,
    // because the Effect constructor already reads the switch.
    struct Mode {
        explicit Mode(bool on) { tSilent = on; }
        ~Mode() { tSilent = false; }
    } mode(silent);
    // The list is evaluated before `mode` is destroyed, so every clip is made under the chosen
    // setting.
    return {
        Click(),
        Whoop("grab", 380, 7, 0.08f, Wave::Triangle),
        Whoop("release", 700, -9, 0.09f, Wave::Triangle),
        Whoop("grab_ally", 880, 5, 0.07f, Wave::Sine),
        Whoop("release_ally", 1175, -5, 0.08f, Wave::Sine),
        Thud("land", 130, 0.12f, 0.5f),
        Whoop("drop_out", 900, -26, 0.45f, Wave::Square, 0.25f),
        Sparkle("ally", {76, 81}, 0.09f),
        Trap(),
        Sparkle("treasure", {84, 88, 91, 96}, 0.06f),
        Key(),
        Supplement(),
        Hit("hit_1", 180, 0.5f),
        Hit("hit_2", 200, 0.45f),
        Hit("hit_3", 165, 0.55f),
        HitLight("hit_light_1", 620),
        HitLight("hit_light_2", 680),
        HitHeavy("hit_heavy_1", 110),
        HitHeavy("hit_heavy_2", 98),
        Chest(),
        Shing("weapon_light", 2093, 0.15f),
        Shing("weapon_heavy", 1397, 0.5f),
        Transformation(),
        PowerUp(),
        Explode(),
        Win(),
        Lose(),
        Die(),
        Coin("coin"),
        CoinShower(),
        Fanfare(),
        Tick(),
    };
}

}  // namespace ps
