#pragma once
// A backend without a device: voices end after their clip's real length on a clock, and every
// start, stop and volume change is recorded for tests to read.
#include <functional>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_slots.h"

namespace ps {

class SilentBackend final : public AudioBackend {
  public:
    enum class Action { Play, Stop, Volume };
    struct Entry {
        Action action;
        VoiceId voice;
        ClipPtr clip;  // the voice's clip
        float volume;  // volume after the action
        bool loop;
        double time;  // clock reading
    };

    /// `voices` simultaneous voices; the record keeps the last `recordCapacity` entries.
    explicit SilentBackend(int voices = 64, int recordCapacity = 4096);

    std::string_view Name() const override { return "silent"; }
    VoiceId Start(const ClipPtr& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    /// The clock (seconds) voices are timed by. By default the real time since start-up of the engine
    /// it is attached to (its stepped clock in headless runs), or unattached the time since this
    /// backend was made.
    void SetClock(std::function<double()> clock);
    /// Volume of a voice (0 when it has ended).
    float VolumeOf(VoiceId voice) const;
    /// The clip a voice plays, or none when it has ended.
    ClipPtr ClipOf(VoiceId voice) const;
    /// Number of voices sounding now.
    int PlayingCount() const;

    /// The recorded entries, oldest first.
    std::vector<Entry> Entries() const;
    /// Recorded entries of one action, oldest first.
    std::vector<Entry> Entries(Action action) const;
    void ClearEntries();

  protected:
    /// The clock the voices are timed by stands still while paused.
    void ApplyPause(bool paused) override;

  private:
    struct Voice {
        ClipPtr clip;
        float volume = 0;
        bool loop = false;
        bool stopped = true;
        double start = 0;
    };
    double Now() const;
    double ClockNow() const;
    double pausedFor = 0;     // clock seconds spent paused, before the pause under way
    double pausedSince = -1;  // clock reading when the pause under way began; -1: not paused
    void Record(Action action, VoiceId id, const Voice& voice);

    VoiceSlots<Voice> voices;
    std::function<double()> clock;
    bool customClock = false;
    std::vector<Entry> record;  // ring
    size_t recordNext = 0;
    size_t recordCount = 0;
};

}  // namespace ps
