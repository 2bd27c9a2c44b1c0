/*
 * Turns note text and step patterns into timed notes, and renders a song's parts into one looping
 * buffer. ParseNotes and ParseSteps place notes in beats; RenderSong converts beats to seconds,
 * lets the synth add each note to a part buffer, then filters and mixes that part.
 */
#include "platform/audio/song.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

namespace ps::synth {

// The letter gives semitones above C, and an accidental shifts it by one. "Bb4" is 11 - 1 = 10,
// plus 12 * (4 + 1), giving 70. Negative octaves parse too: "C-1" is 0.
float PitchOf(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    auto bad = [&] { return std::invalid_argument("bad pitch '" + std::string(name) + "'"); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw bad();
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    int octave = 0;
    const auto [end, ec] = std::from_chars(name.data() + at, name.data() + name.size(), octave);
    if (ec != std::errc{} || end != name.data() + name.size() || at == name.size()) throw bad();
    return static_cast<float>(12 * (octave + 1) + semitone);
}

std::vector<Note> ParseNotes(std::string_view text, float startBeat, float gate) {
    std::vector<Note> notes;
    float beat = startBeat;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '|') {
            ++pos;
            continue;
        }
        const size_t end = std::min(text.find_first_of(" \n|", pos), text.size());
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos)
            throw std::invalid_argument("note '" + std::string(token) + "' has no length");
        const std::string beatsText(token.substr(colon + 1));
        size_t used = 0;
        float beats = 0;
        try {
            beats = std::stof(beatsText, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // The whole text after the colon must be a number, so "1x" fails. An empty length passes
        // the first test but fails the second, as does NaN.
        if (used != beatsText.size() || !(beats > 0)) {
            throw std::invalid_argument("note '" + std::string(token) + "' has a bad length");
        }
        const std::string_view pitch = token.substr(0, colon);
        if (pitch != "-") notes.push_back(Note{beat, beats * gate, PitchOf(pitch), 1.0f});
        // Time advances by the full length, whatever the gate. With gate 0.9, "C5:1 E5:0.5" starts
        // notes at beats 0 and 1, held for 0.9 and 0.45.
        beat += beats;
    }
    return notes;
}

std::vector<Note> ParseSteps(std::string_view pattern, float stepBeats, float pitch, int repeats) {
    std::vector<Note> notes;
    for (int r = 0; r < repeats; ++r) {
        for (size_t i = 0; i < pattern.size(); ++i) {
            // Computed from the step index instead of summed, so rounding errors don't build up.
            // With 4 steps of 0.25 beats, the second repeat starts at beat 1.
            const float beat = (static_cast<float>(r * pattern.size() + i)) * stepBeats;
            if (pattern[i] == 'x') notes.push_back(Note{beat, stepBeats * 0.5f, pitch, 1.0f});
            if (pattern[i] == 'o') notes.push_back(Note{beat, stepBeats * 0.5f, pitch, 0.55f});
        }
    }
    return notes;
}

float SongSeconds(const Song& song) {
    return static_cast<float>(song.beats) * 60.0f / song.bpm;
}

std::vector<float> RenderSong(const Song& song, int rate) {
    std::vector<float> mix = Silence(rate, SongSeconds(song));
    // Each part gets its own pass through this buffer because its low-pass must not touch the
    // parts already mixed.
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
            // Varies the noise by position: a note at beat 0.5 adds 48 to the seed, one at beat 1
            // adds 97.
            tone.seed += static_cast<uint32_t>(note.beat * 97.0f);
            AddTone(part, rate, tone, true);
        }
        LowPass(part, rate, p.lowPass, true);
        MixInto(mix, part);
    }
    return mix;
}

}  // namespace ps::synth
