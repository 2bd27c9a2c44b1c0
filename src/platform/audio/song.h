#pragma once
// Loop sequencer: parts of notes on a beat grid rendered into one seamless loop.
#include <string_view>
#include <vector>

#include "platform/audio/synth.h"

namespace ps::synth {

struct Note {
    float beat = 0;      // start, in beats from the loop start
    float beats = 1;     // held length in beats
    float pitch = 60;    // MIDI note number
    float velocity = 1;  // gain factor
};

/// One instrument and what it plays. The instrument's start, length and frequency are set per note.
struct Part {
    Tone instrument;
    std::vector<Note> notes;
    float lowPass = 0;  // Hz on the whole part; 0 for none
};

struct Song {
    float bpm = 120;
    int beats = 32;  // loop length
    std::vector<Part> parts;
};

/// Notes from a melody text of "pitch:beats" tokens one after another from `startBeat`, e.g.
/// "C5:1 E5:0.5 Bb4:0.5 -:2" ("-" is a rest). Each note is held for `gate` of its beats.
/// Throws std::invalid_argument naming the first bad token.
std::vector<Note> ParseNotes(std::string_view text, float startBeat = 0, float gate = 0.9f);
/// Hits from a step pattern: 'x' a hit, 'o' a soft hit, anything else a rest; each step is
/// `stepBeats` long and the pattern repeats `repeats` times.
std::vector<Note> ParseSteps(std::string_view pattern, float stepBeats, float pitch, int repeats = 1);
/// MIDI number of a pitch name such as "C4" (60), "F#3", "Bb5"; throws std::invalid_argument.
float PitchOf(std::string_view name);

/// Loop length in seconds.
float SongSeconds(const Song& song);
/// Renders the loop at `rate`; tails past the end wrap to the start, so it repeats without a seam.
std::vector<float> RenderSong(const Song& song, int rate);

}  // namespace ps::synth
