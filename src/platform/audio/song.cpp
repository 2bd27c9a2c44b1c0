#include "platform/audio/song.h"

namespace ps::synth {

float SongSeconds(const Song& song) { return static_cast<float>(song.beats) * 60.0f / song.bpm; }

std::vector<float> RenderSong(const Song& song, int rate) {
    std::vector<float> mix = Silence(rate, SongSeconds(song));
    std::vector<float> part(mix.size());
    const float beatSeconds = 60.0f / song.bpm;
    for (const Part& p : song.parts) {
        std::fill(part.begin(), part.end(), 0.0f);
        for (const Note& note : p.notes) {
            Tone tone = p.instrument;
            tone.start = note.beat * beatSeconds;
            tone.length = note.beats * beatSeconds;
            tone.frequency = NoteHz(note.pitch);
            tone.gain *= note.velocity;
            tone.seed += static_cast<uint32_t>(note.beat * 97.0f);
            AddTone(part, rate, tone, true);
        }
        LowPass(part, rate, p.lowPass, true);
        MixInto(mix, part);
    }
    return mix;
}

}  // namespace ps::synth
