#pragma once
// The player's music and effects switches as the audio reads them. The data service connects its
// settings here when it starts and forwards its onChangeMusicVolume event to
// OnChangeMusicVolume(); until then both switches read as on.
#include <functional>

#include "platform/base/event.h"

namespace ps {

class AudioSwitches {
  public:
    /// Reads the music switch from `music` and the effects switch from `sfx`; an empty function reads as on.
    static void Connect(std::function<bool()> music, std::function<bool()> sfx);
    /// The music switch (true until connected).
    static bool CanPlayMusic();
    /// The effects switch (true until connected).
    static bool CanPlaySFX();
    /// Raised whenever the music switch changes; AudioManager listens to it for its whole life.
    static ps::Event<>& OnChangeMusicVolume();
};

}  // namespace ps
