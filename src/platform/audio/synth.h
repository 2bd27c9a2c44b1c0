#pragma once
// Small mono synthesiser for game sounds: band-limited chip waves, ADSR envelopes, pitch slides,
// one-pole filters and loudness normalisation. Output is float samples in [-1, 1].
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ps::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain is a level in [0, 1].
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.06f;
    /// Level `t` seconds after the start of a note held for `held` seconds (release follows).
    float At(float t, float held) const;
};

/// One note of one instrument.
struct Tone {
    Wave wave = Wave::Square;
    float start = 0;        // s
    float length = 0.1f;    // s held; the release comes after
    float frequency = 440;  // Hz at the start (for noise: how often the value changes)
    float slide = 0;        // semitones of pitch change over the held part
    float duty = 0.5f;      // pulse width of the square wave, (0, 1)
    float gain = 0.5f;
    float vibratoDepth = 0;    // semitones
    float vibratoRate = 5.5f;  // Hz
    float lowPass = 0;         // Hz cutoff on this tone alone; 0 keeps it unfiltered
    Envelope envelope;
    uint32_t seed = 1;  // noise seed
};

/// The moment (s) the tone has fully died away.
float ToneEnd(const Tone& tone);
/// Frequency of a MIDI note number (69 = A4 = 440 Hz); fractions are allowed.
float NoteHz(float midi);
/// A buffer long enough for `seconds` at `rate`, all silent.
std::vector<float> Silence(int rate, float seconds);
/// The number of samples Silence(rate, seconds) holds.
size_t SilenceFrames(int rate, float seconds);
/// Mixes `tone` into `out` (mono at `rate`). Past the end it is cut off, or with `wrap` it
/// continues from the start, which keeps a loop seamless.
void AddTone(std::vector<float>& out, int rate, const Tone& tone, bool wrap = false);
/// One-pole low-pass at `cutoff` Hz; with `wrap` the filter starts from the loop's end state.
void LowPass(std::vector<float>& samples, int rate, float cutoff, bool wrap = false);
/// Mixes `from` into `into` times `gain` (into grows when shorter).
void MixInto(std::vector<float>& into, const std::vector<float>& from, float gain = 1);
/// Scales to `targetRms` but never above `peak`; a silent buffer stays silent.
void Normalise(std::vector<float>& samples, float targetRms, float peak);
/// Largest absolute sample.
float Peak(const std::vector<float>& samples);
/// Root mean square of the samples (0 for none).
float Rms(const std::vector<float>& samples);

}  // namespace ps::synth
