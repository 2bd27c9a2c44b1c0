#pragma once
// Loop sequencer: parts of notes on a beat grid rendered into one seamless loop.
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

/// Loop length in seconds.
float SongSeconds(const Song& song);
/// Renders the loop at `rate`; tails past the end wrap to the start, so it repeats without a seam.
std::vector<float> RenderSong(const Song& song, int rate);

}  // namespace ps::synth
