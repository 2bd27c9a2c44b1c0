#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace ps::synth {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr int64_t kControlSamples = 16;

// Removes the step discontinuity of naive square and saw waves (polynomial band-limited step).
double PolyBlep(double t, double dt) {
    // `t` is the phase and `dt` the phase step per sample. Just after the jump the correction runs
    // from -1 to 0, just before it from 0 to +1. A `dt` of 0 takes neither branch, so nothing
    // divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A state of 0 would stay 0 forever, which is why AddTone replaces a zero seed with 1.
uint32_t XorShift(uint32_t& s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
}

}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto heldLevel = [this](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < held) return heldLevel(t);
    // The release starts from the level actually reached. With an attack of 0.1 s and a hold of
    // 0.05 s it falls from 0.5, not from the sustain level.
    const float from = heldLevel(held);
    const float r = t - held;
    if (release <= 0 || r >= release) return 0;
    const float k = 1.0f - r / release;
    return from * k * k;  // quadratic tail sounds natural
}

float ToneEnd(const Tone& tone) {
    return tone.start + tone.length + tone.envelope.release;
}

float NoteHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

size_t SilenceFrames(int rate, float seconds) {
    return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * static_cast<float>(rate)));
}

std::vector<float> Silence(int rate, float seconds) {
    return std::vector<float>(SilenceFrames(rate, seconds), 0.0f);
}

void AddTone(std::vector<float>& out, int rate, const Tone& tone, bool wrap) {
    if (out.empty() || rate <= 0) return;
    const auto n = static_cast<int64_t>(out.size());
    const auto rateF = static_cast<float>(rate);
    const auto first = static_cast<int64_t>(std::llround(tone.start * rateF));
    const auto count = static_cast<int64_t>(std::ceil((tone.length + tone.envelope.release) * rateF));
    const double dtSec = 1.0 / static_cast<double>(rate);
    const double held = tone.length;
    const double slidePerSample = tone.length > 0 ? tone.slide / (tone.length * rateF) : 0.0;
    const double duty = std::clamp<double>(tone.duty, 0.05, 0.95);
    const double lpA = tone.lowPass > 0 ? 1.0 - std::exp(-kTwoPi * tone.lowPass / rate) : 1.0;
    uint32_t seed = tone.seed ? tone.seed : 1;
    double phase = 0, vibPhase = 0, semis = 0, lp = 0, noise = 0, dt = 0;
    int64_t at = wrap ? ((first % n) + n) % n : first;
    for (int64_t i = 0; i < count; ++i, ++at) {
        if (at >= n) {
            if (!wrap) break;
            at = 0;
        }
        const float level =
            tone.envelope.At(static_cast<float>(static_cast<double>(i) * dtSec), static_cast<float>(held));
        if (i % kControlSamples == 0) {
            // Pitch moves slowly: recompute it every few samples, not every sample.
            double offset = semis;
            if (tone.vibratoDepth > 0) offset += tone.vibratoDepth * std::sin(vibPhase);
            vibPhase += kTwoPi * tone.vibratoRate * dtSec * kControlSamples;
            const double hz = tone.frequency * (offset == 0 ? 1.0 : std::exp2(offset / 12.0));
            dt = std::min(hz * dtSec, 0.5);
        }
        double s = 0;
        switch (tone.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Square: {
                s = phase < duty ? 1.0 : -1.0;
                s += PolyBlep(phase, dt);
                double p2 = phase - duty;
                if (p2 < 0) p2 += 1.0;
                s -= PolyBlep(p2, dt);
                s -= 2.0 * duty - 1.0;  // no DC for narrow pulses
                break;
            }
            case Wave::Triangle:
                s = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
            case Wave::Saw:
                s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Noise:
                if (i == 0 || phase + dt >= 1.0) noise = (XorShift(seed) / 2147483648.0) - 1.0;
                s = noise;
                break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        if (static_cast<double>(i) * dtSec < held) semis += slidePerSample;
        lp += lpA * (s - lp);
        if (!(at < 0)) out[static_cast<size_t>(at)] += static_cast<float>(lp * level * tone.gain);
    }
}

void LowPass(std::vector<float>& samples, int rate, float cutoff, bool wrap) {
    if (samples.empty() || cutoff <= 0 || rate <= 0) return;
    const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / rate));
    float state = 0;
    if (wrap) {
        // A first pass that writes nothing brings the filter to its end-of-loop state, so the
        // first sample follows smoothly from the last.
        for (float s : samples) state += a * (s - state);
    }
    for (float& s : samples) {
        state += a * (s - state);
        s = state;
    }
}

void MixInto(std::vector<float>& into, const std::vector<float>& from, float gain) {
    if (into.size() < from.size()) into.resize(from.size(), 0.0f);
    for (size_t i = 0; i < from.size(); ++i) into[i] += from[i] * gain;
}

float Peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

float Rms(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void Normalise(std::vector<float>& samples, float targetRms, float peak) {
    const float p = Peak(samples), r = Rms(samples);
    if (p <= 1e-9f) return;
    // The smaller gain wins. With peak 0.5, RMS 0.1, a target of 0.3 and a limit of 0.9, the
    // candidates are 3 and 1.8, so 1.8 is used.
    const float gain = std::min(peak / p, r > 1e-9f ? targetRms / r : peak / p);
    for (float& s : samples) s *= gain;
}

}  // namespace ps::synth
