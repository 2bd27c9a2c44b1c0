#pragma once
// The device's vibration motor, where the platform has one.
#include <memory>

namespace ps {

class Motor {
  public:
    virtual ~Motor() = default;
    /// Starts a vibration of `milliseconds` (> 0) and returns at once; false when nothing vibrated.
    /// Main thread.
    virtual bool Vibrate(int milliseconds) = 0;
};

/// The platform's motor: the first haptic device with rumble that SDL finds on the desktop (a game
/// pad, a phone's motor), the browser's navigator.vibrate in the web build; nullptr when there is
/// none. Opening it looks the devices up: call it at start-up.
std::unique_ptr<Motor> OpenDeviceMotor();

}  // namespace ps
