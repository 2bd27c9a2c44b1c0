// The browser's motor: navigator.vibrate, where the browser has it (phones; desktops ignore it).
#include <emscripten/emscripten.h>

#include "platform/services/motor.h"

namespace ps {

namespace {

class NavigatorVibrate final : public Motor {
  public:
    bool Vibrate(int milliseconds) override {
        // False without the API, or when the page may not vibrate yet (no tap on it so far).
        return EM_ASM_INT(
                   {
                       try {
                           return typeof navigator.vibrate == "function" && navigator.vibrate($0) ? 1 : 0;
                       } catch (e) {
                           return 0;
                       }
                   },
                   milliseconds) != 0;
    }
};

}  // namespace

std::unique_ptr<Motor> OpenDeviceMotor() {
    return std::make_unique<NavigatorVibrate>();
}

}  // namespace ps
