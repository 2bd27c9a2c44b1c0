// The desktop's motor: SDL's haptic rumble on the first device that has it.
#include <SDL.h>

#include "platform/log/log.h"
#include "platform/services/motor.h"

namespace ps {

namespace {

constexpr float kStrength = 0.75f;

class SdlRumble final : public Motor {
  public:
    explicit SdlRumble(SDL_Haptic* haptic) : haptic_(haptic) {}
    ~SdlRumble() override {
        SDL_HapticClose(haptic_);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    SdlRumble(const SdlRumble&) = delete;
    SdlRumble& operator=(const SdlRumble&) = delete;

    bool Vibrate(int milliseconds) override {
        return SDL_HapticRumblePlay(haptic_, kStrength, static_cast<Uint32>(milliseconds)) == 0;
    }

  private:
    SDL_Haptic* haptic_;
};

}  // namespace

std::unique_ptr<Motor> OpenDeviceMotor() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        log::Info(std::string("Vibration: no haptic support (") + SDL_GetError() +
                  "); vibrations are logged");
        return nullptr;
    }
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (!haptic) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            const char* name = SDL_HapticName(i);
            log::Info(std::string("Vibration: rumble on ") + (name ? name : "a haptic device"));
            return std::make_unique<SdlRumble>(haptic);
        }
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    log::Info("Vibration: no device with rumble; vibrations are logged");
    return nullptr;
}

}  // namespace ps
