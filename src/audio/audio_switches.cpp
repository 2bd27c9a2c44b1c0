/*
 * Keeps two query functions and one event in a single static record made on first use, so
 * connecting and subscribing can happen in either order. The switches are asked again on each
 * read, not stored.
 */
#include "audio/audio_switches.h"

namespace ps {

namespace {
struct Switches {
    std::function<bool()> music;
    std::function<bool()> sfx;
    ps::Event<> onChangeMusicVolume;
};
Switches& State() {
    static Switches switches;
    return switches;
}
}  // namespace

void AudioSwitches::Connect(std::function<bool()> music, std::function<bool()> sfx) {
    State().music = std::move(music);
    State().sfx = std::move(sfx);
}

bool AudioSwitches::CanPlayMusic() {
    return !State().music || State().music();
}

bool AudioSwitches::CanPlaySFX() {
    return !State().sfx || State().sfx();
}

ps::Event<>& AudioSwitches::OnChangeMusicVolume() {
    return State().onChangeMusicVolume;
}

}  // namespace ps
