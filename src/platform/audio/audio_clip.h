#pragma once
// An immutable piece of sound: 16-bit PCM frames with a rate and a channel count.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ps {

class AudioClip {
  public:
    /// A clip of interleaved 16-bit samples; `channels` is 1 or 2, `sampleRate` > 0.
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A clip of float samples in [-1, 1] (values outside are clamped).
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                      int sampleRate, int channels = 1);
    /// A clip of `frames` frames of silence that stores no samples (`Samples()` is empty): the
    /// stand-in for synthesised sound when nothing will be heard.
    static std::shared_ptr<const AudioClip> Silent(std::string name, int64_t frames, int sampleRate,
                                                   int channels = 1);
    /// Loads a WAV file into a clip named after the file's stem; none (with an error log line) when it
    /// cannot.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

    const std::string& Name() const { return name; }
    /// The interleaved samples; empty for a silent clip.
    const std::vector<int16_t>& Samples() const { return samples; }
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }
    /// Number of frames (one sample per channel each).
    int64_t Frames() const { return frames; }
    /// Duration in seconds.
    double Length() const { return static_cast<double>(Frames()) / sampleRate; }
    /// A number no other clip of this run carries; backends key their converted copies by it.
    uint64_t Serial() const { return serial; }

  private:
    std::string name;
    std::vector<int16_t> samples;
    int sampleRate;
    int channels;
    int64_t frames;
    uint64_t serial;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ps
