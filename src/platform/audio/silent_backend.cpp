#include "platform/audio/silent_backend.h"

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"

namespace ps {

SilentBackend::SilentBackend(int voiceCount, int recordCapacity)
    : voices(std::clamp(voiceCount, 1, 255)), record(static_cast<size_t>(std::max(recordCapacity, 1))) {
    const auto made = std::chrono::steady_clock::now();
    clock = [made] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count(); };
}

void SilentBackend::SetClock(std::function<double()> c) {
    if (!c) return;
    clock = std::move(c);
    customClock = true;
}

double SilentBackend::ClockNow() const {
    if (customClock) return clock();
    if (Engine* attached = engine()) return attached->time().realtimeSinceStartup;
    return clock();
}

double SilentBackend::Now() const {
    return (pausedSince >= 0 ? pausedSince : ClockNow()) - pausedFor;
}

void SilentBackend::ApplyPause(bool paused) {
    if (paused) {
        pausedSince = ClockNow();
    } else if (pausedSince >= 0) {
        pausedFor += ClockNow() - pausedSince;
        pausedSince = -1;
    }
}

bool SilentBackend::IsPlaying(VoiceId id) const {
    const int index = voices.Resolve(id);
    if (index < 0) return false;
    const Voice& v = voices[index];
    if (v.stopped) return false;
    return v.loop || Now() - v.start < v.clip->Length();
}

VoiceId SilentBackend::Start(const ClipPtr& clip, float volume, bool loop) {
    if (!clip || clip->Frames() == 0) return 0;
    for (int i = 0; i < voices.Count(); ++i) {
        Voice& v = voices[i];
        // A slot never used has `stopped` set, so its null clip is not read.
        if (!v.stopped && (v.loop || Now() - v.start < v.clip->Length())) continue;
        // Claiming gives the slot a new generation, so ids of the voice that ended here no longer
        // resolve.
        const VoiceId id = voices.Claim(i);
        v = Voice{clip, std::clamp(volume, 0.0f, 1.0f), loop, false, Now()};
        Record(Action::Play, id, v);
        return id;
    }
    return 0;
}

void SilentBackend::SetVolume(VoiceId id, float volume) {
    // Past this check Resolve cannot return -1. Ended or unknown voices are ignored and leave no
    // entry.
    if (!IsPlaying(id)) return;
    Voice& v = voices[voices.Resolve(id)];
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    Record(Action::Volume, id, v);
}

void SilentBackend::Stop(VoiceId id) {
    if (!IsPlaying(id)) return;
    Voice& v = voices[voices.Resolve(id)];
    v.stopped = true;
    Record(Action::Stop, id, v);
}

float SilentBackend::VolumeOf(VoiceId id) const {
    return IsPlaying(id) ? voices[voices.Resolve(id)].volume : 0.0f;
}

ClipPtr SilentBackend::ClipOf(VoiceId id) const {
    return IsPlaying(id) ? voices[voices.Resolve(id)].clip : nullptr;
}

int SilentBackend::PlayingCount() const {
    int n = 0;
    for (int i = 0; i < voices.Count(); ++i) {
        const Voice& v = voices[i];
        if (!v.stopped && (v.loop || Now() - v.start < v.clip->Length())) ++n;
    }
    return n;
}

void SilentBackend::Record(Action action, VoiceId id, const Voice& v) {
    record[recordNext] = Entry{action, id, v.clip, v.volume, v.loop, Now()};
    recordNext = (recordNext + 1) % record.size();
    recordCount = std::min(recordCount + 1, record.size());
}

std::vector<SilentBackend::Entry> SilentBackend::Entries() const {
    std::vector<Entry> out;
    out.reserve(recordCount);
    // Index of the oldest entry. With capacity 4 and 6 entries written, recordNext is 2 and
    // recordCount 4, so reading starts at 2; after only 3 writes it starts at 0.
    const size_t first = (recordNext + record.size() - recordCount) % record.size();
    for (size_t i = 0; i < recordCount; ++i) out.push_back(record[(first + i) % record.size()]);
    return out;
}

std::vector<SilentBackend::Entry> SilentBackend::Entries(Action action) const {
    auto all = Entries();
    std::erase_if(all, [action](const Entry& e) { return e.action != action; });
    return all;
}

void SilentBackend::ClearEntries() {
    recordNext = 0;
    recordCount = 0;
    // Overwriting the entries also releases the clips they hold.
    std::fill(record.begin(), record.end(), Entry{});
}

}  // namespace ps
