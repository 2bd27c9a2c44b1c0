#include "audio/music_tracks.h"
#include "platform/threads/background_task.h"

#include <future>
#include <string>

#include "audio/sound_effects.h"
#include "platform/audio/song.h"

namespace ps {

using ps::synth::Envelope;
using ps::synth::Note;
using ps::synth::ParseNotes;
using ps::synth::ParseSteps;
using ps::synth::Part;
using ps::synth::PitchOf;
using ps::synth::Song;
using ps::synth::Tone;
using ps::synth::Wave;

namespace {

// Chord roots and tones, one chord per bar, written as pitch names.
struct Bar {
    const char* root;                // bass note, e.g. "C2"
    // Needs at least one entry, because Arpeggio picks a tone on each step.
    std::vector<const char*> tones;  // arpeggio tones, low to high
};

std::vector<Note> Arpeggio(const std::vector<Bar>& bars, float beatsPerBar, float step, float velocity) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        const auto& tones = bars[b].tones;
        // Four beats at a step of 0.25 give 16 notes. The cast drops any remainder, so a step
        // should divide the bar evenly.
        const int steps = static_cast<int>(beatsPerBar / step);
        for (int i = 0; i < steps; ++i) {
            // up and back down: 0 1 2 1 0 1 2 1 ...
            const int cycle = 2 * static_cast<int>(tones.size()) - 2;
            // Three tones make a cycle of 4, so k runs 0 1 2 3; k = 3 is past the last tone and
            // folds back to 4 - 3 = 1. A single tone gives a cycle of 0, which must not reach the
            // modulo.
            const int k = cycle > 0 ? i % cycle : 0;
            const int index = k < static_cast<int>(tones.size()) ? k : cycle - k;
            // Start times count beats from the start of the song: bar index 2, i = 3 and step 0.5
            // give 8 + 1.5 = 9.5. Using 0.7 of the step as length leaves a gap between notes.
            notes.push_back(Note{static_cast<float>(b) * beatsPerBar + static_cast<float>(i) * step,
                                 step * 0.7f, PitchOf(tones[static_cast<size_t>(index)]), velocity});
        }
    }
    return notes;
}

// Bass: the root on every `step`, every other one an octave up when `bounce`.
std::vector<Note> Bass(const std::vector<Bar>& bars, float beatsPerBar, float step, bool bounce) {
    std::vector<Note> notes;
    for (size_t b = 0; b < bars.size(); ++b) {
        const float root = PitchOf(bars[b].root);
        const int steps = static_cast<int>(beatsPerBar / step);
        for (int i = 0; i < steps; ++i) {
            // Pitches are in semitones, so 12 is one octave. With a step of 1 and `bounce`, a bar
            // goes root, octave, root, octave.
            const float pitch = bounce && i % 2 == 1 ? root + 12 : root;
            // The first note of each bar is the loudest, which marks the downbeat.
            notes.push_back(Note{static_cast<float>(b) * beatsPerBar + static_cast<float>(i) * step,
                                 step * 0.8f, pitch, i == 0 ? 1.0f : 0.85f});
        }
    }
    return notes;
}

Tone Lead(float duty, float vibrato) {
    return {.wave = Wave::Square,
            .duty = duty,
            .gain = 0.26f,
            .vibratoDepth = vibrato,
            .vibratoRate = 5.5f,
            .envelope = {0.008f, 0.12f, 0.65f, 0.08f}};
}
Tone BassTone() {
    return {.wave = Wave::Triangle, .gain = 0.5f, .envelope = {0.004f, 0.1f, 0.8f, 0.04f}};
}
// The low gain keeps the many short notes behind the lead at 0.26 and the bass at 0.5.
Tone ArpTone() {
    return {.wave = Wave::Square, .duty = 0.125f, .gain = 0.1f, .envelope = {0.003f, 0.08f, 0.3f, 0.04f}};
}
Tone Kick() {
    return {.wave = Wave::Sine, .slide = -26, .gain = 0.75f, .envelope = {0.001f, 0.12f, 0.0f, 0.04f}};
}
Tone Snare() {
    return {.wave = Wave::Noise, .gain = 0.3f, .lowPass = 5000, .envelope = {0.001f, 0.11f, 0.0f, 0.04f}};
}
Tone Hat() {
    return {.wave = Wave::Noise, .gain = 0.1f, .envelope = {0.001f, 0.025f, 0.0f, 0.015f}};
}

// A pattern has 16 characters of 0.25 beats each, which is one bar of four beats; 8 repeats fill
// the 32 beats of a song.
Part Drum(Tone tone, std::string_view pattern, float pitch, int repeats, float lowPass = 0) {
    return Part{tone, ParseSteps(pattern, 0.25f, pitch, repeats), lowPass};
}

ps::ClipPtr Render(const char* name, const Song& song, bool silent) {
    // The length comes from the same song data as the sounding version, so changing the tempo or
    // beats changes both alike.
    if (silent)
        return ps::AudioClip::Silent(
            name, static_cast<int64_t>(ps::synth::SilenceFrames(kSynthRate, ps::synth::SongSeconds(song))),
            kSynthRate);
    auto samples = ps::synth::RenderSong(song, kSynthRate);
    // Done while the mix is still floating point, before FromFloat builds the clip.
    ps::synth::Normalise(samples, 0.15f, 0.85f);
    return ps::AudioClip::FromFloat(name, samples, kSynthRate);
}

ps::ClipPtr LobbyTheme(bool silent) {
    const std::vector<Bar> bars = {
        {"C3", {"C4", "E4", "G4"}}, {"G2", {"B3", "D4", "G4"}}, {"A2", {"C4", "E4", "A4"}},
        {"F2", {"C4", "F4", "A4"}}, {"C3", {"C4", "E4", "G4"}}, {"G2", {"B3", "D4", "G4"}},
        {"F2", {"C4", "F4", "A4"}}, {"G2", {"B3", "D4", "G4"}},
    };
    // Adjacent literals are joined with nothing between them, so a piece that ends inside a bar
    // needs its trailing space. The note lengths in each bar add up to 4.
    const char* melody =
        "E5:1 G5:0.5 E5:0.5 D5:1 C5:1 | D5:1.5 B4:0.5 G4:2 | C5:1 E5:0.5 A5:0.5 G5:1 E5:1 | F5:1.5 E5:0.5 "
        "C5:2 |"
        "E5:1 G5:0.5 C6:0.5 B5:1 G5:1 | A5:1 G5:0.5 D5:0.5 B4:2 | C5:0.5 D5:0.5 F5:1 A5:1 G5:1 | G5:1 F5:0.5 "
        "D5:0.5 B4:1 D5:1";
    // 32 beats at 112 per minute last 32 × 60 / 112, about 17.1 seconds.
    Song song{.bpm = 112, .beats = 32, .parts = {}};
    song.parts.push_back(Part{Lead(0.5f, 0.12f), ParseNotes(melody), 6000});
    song.parts.push_back(Part{BassTone(), Bass(bars, 4, 1, true), 0});
    song.parts.push_back(Part{ArpTone(), Arpeggio(bars, 4, 0.5f, 1), 5000});
    song.parts.push_back(Drum(Kick(), "x.......x.......", PitchOf("D3"), 8));
    song.parts.push_back(Drum(Snare(), "....x.......x...", 118, 8));
    song.parts.push_back(Drum(Hat(), "..x...x...x...x.", 127, 8));
    return Render("lobby_theme", song, silent);
}

ps::ClipPtr BattleTheme(bool silent) {
    // The last bar has G#4 where the fourth has G4. That turns E minor into E major, which pulls
    // back to the A minor chord at the start of the loop.
    const std::vector<Bar> bars = {
        {"A2", {"A3", "C4", "E4"}}, {"F2", {"A3", "C4", "F4"}},  {"G2", {"B3", "D4", "G4"}},
        {"E2", {"B3", "E4", "G4"}}, {"A2", {"A3", "C4", "E4"}},  {"F2", {"A3", "C4", "F4"}},
        {"G2", {"B3", "D4", "G4"}}, {"E2", {"B3", "E4", "G#4"}},
    };
    const char* melody =
        "A4:0.5 C5:0.5 E5:0.5 A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:0.5 | F5:1 E5:0.5 C5:0.5 A4:1 C5:1 |"
        "D5:0.5 G5:0.5 B5:0.5 G5:0.5 D5:1 B4:1 | E5:1.5 G5:0.5 B5:1 G5:1 |"
        "A5:0.5 G5:0.5 E5:0.5 C5:0.5 E5:0.5 A5:0.5 C6:1 | A5:1 F5:0.5 C5:0.5 F5:1 A5:1 |"
        "B5:0.5 A5:0.5 G5:0.5 D5:0.5 G5:1 B5:1 | G#5:1 B5:1 E5:1 G#4:1";
    Song song{.bpm = 140, .beats = 32, .parts = {}};
    song.parts.push_back(Part{Lead(0.25f, 0.1f), ParseNotes(melody, 0, 0.8f), 6500});
    // Shorter steps drive this theme: 8 bass notes and 16 arpeggio notes a bar, against 4 and 8 in
    // the lobby theme.
    song.parts.push_back(Part{BassTone(), Bass(bars, 4, 0.5f, true), 0});
    song.parts.push_back(Part{ArpTone(), Arpeggio(bars, 4, 0.25f, 0.8f), 5000});
    song.parts.push_back(Drum(Kick(), "x.....x.x.......", PitchOf("D3"), 8));
    song.parts.push_back(Drum(Snare(), "....x.......x..o", 118, 8));
    song.parts.push_back(Drum(Hat(), "xoxoxoxoxoxoxoxo", 127, 8));
    return Render("battle_theme", song, silent);
}

ps::ClipPtr CastleTheme(bool silent) {
    const std::vector<Bar> bars = {
        {"F2", {"F3", "A3", "C4"}},   {"C3", {"E3", "G3", "C4"}}, {"D3", {"F3", "A3", "D4"}},
        {"A#2", {"F3", "A#3", "D4"}}, {"F2", {"F3", "A3", "C4"}}, {"C3", {"E3", "G3", "C4"}},
        {"A#2", {"F3", "A#3", "D4"}}, {"C3", {"E3", "G3", "C4"}},
    };
    const char* melody =
        "A4:1.5 C5:0.5 F5:2 | E5:1 D5:1 C5:2 | D5:1 F5:1 A5:1.5 G5:0.5 | F5:2 D5:2 |"
        "C5:1 F5:1 A5:1 C6:1 | A#5:1 A5:0.5 G5:0.5 E5:2 | D5:1 F5:1 A#5:1 A5:1 | G5:2 E5:1 C5:1";
    Tone lead{.wave = Wave::Triangle,
              .gain = 0.42f,
              .vibratoDepth = 0.15f,
              .vibratoRate = 5,
              .envelope = {0.02f, 0.2f, 0.7f, 0.15f}};
    Tone echo = Lead(0.5f, 0.0f);
    // One sixth of the lead's 0.42, so the repeat stays in the background.
    echo.gain = 0.07f;
    Song song{.bpm = 100, .beats = 32, .parts = {}};
    song.parts.push_back(Part{lead, ParseNotes(melody), 0});
    // At 100 beats per minute, 0.75 beats are 0.45 seconds. The last melody note starts at beat
    // 31, so its echo runs to 32.75, past the song's 32 beats; the loop seam depends on how
    // RenderSong treats that tail.
    auto echoes = ParseNotes(melody, 0.75f);  // a soft echo three eighths behind
    song.parts.push_back(Part{echo, std::move(echoes), 3000});
    // A step of 2 without bounce plays the plain root twice a bar, on the first and third beats.
    song.parts.push_back(Part{BassTone(), Bass(bars, 4, 2, false), 0});
    song.parts.push_back(Part{ArpTone(), Arpeggio(bars, 4, 0.5f, 0.8f), 4000});
    song.parts.push_back(Drum(Kick(), "x.......x.......", PitchOf("D3"), 8));
    song.parts.push_back(Drum(Snare(), "........x.......", 118, 8, 3000));
    song.parts.push_back(Drum(Hat(), "..o...o...o...o.", 127, 8));
    return Render("castle_theme", song, silent);
}

}  // namespace

std::vector<ps::ClipPtr> SynthesiseMusic(bool silent) {
    if (silent) return {LobbyTheme(true), BattleTheme(true), CastleTheme(true)};
    // Each loop takes a few tens of milliseconds; make them side by side.
    auto battle = ps::StartBackgroundTask([] { return BattleTheme(false); });
    auto castle = ps::StartBackgroundTask([] { return CastleTheme(false); });
    // Made on the calling thread while the other two are in progress.
    auto lobby = LobbyTheme(false);
    // The order is lobby, battle, castle, as in the silent branch, whichever task finishes first.
    return {lobby, battle.get(), castle.get()};
}

}  // namespace ps
