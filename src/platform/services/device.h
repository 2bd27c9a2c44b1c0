#pragma once
// Device facilities as a desktop offers them: vibration, opening links, version and model, network.
#include "platform/base/event.h"
#include "platform/services/motor.h"
#include "platform/services/process_launch.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ps {

class Device {
  public:
    static constexpr const char* kPackageIdentifier = "com.powerspire.game";

    /// `launcher` starts the URL opener; tests pass a recording one. `motor` vibrates (none: a
    /// vibration is only logged).
    explicit Device(ProcessLauncher launcher = SpawnDetached, std::unique_ptr<Motor> motor = nullptr);
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Raised by Vibrate with the duration in milliseconds (the camera may shake on it). Main thread.
    Event<int> onVibrate;

    /// Runs the motor for `milliseconds`, writes a debug line (that no motor took it, where none
    /// did) and raises onVibrate. Durations <= 0 do nothing.
    void Vibrate(int milliseconds);
    bool HasMotor() const { return motor != nullptr; }
    /// Opens an http:// or https:// URL in the user's browser (xdg-open with the URL as one argument on
    /// the desktop, a new tab in the browser build);
    /// any other text is refused with a warning. Returns whether the opener was started.
    bool OpenURL(std::string_view url);
    /// Opens a page shipped with the game (an HTML file of the assets folder) in the user's browser:
    /// as a file:// address on the desktop, from the page's own files in the browser build. A path
    /// that is not a regular file is refused with a warning. Returns whether the opener was started.
    bool OpenLocalPage(const std::filesystem::path& page);

    /// The build's version text ("0.1.0").
    static std::string AppVersion();
    static std::string PackageIdentifier() { return kPackageIdentifier; }
    /// The machine type and system, e.g. "x86_64 Linux".
    static std::string DeviceModel();
    /// True when a network interface other than loopback is up and has an address. Cheap: no lookups.
    static bool IsNetworkReachable();

  private:
    /// Starts the platform's opener for a URL already checked to be http(s).
    bool OpenCheckedURL(const std::string& url);
    /// Opens a page already checked to be a regular file.
    bool OpenCheckedPage(const std::filesystem::path& page);

    ProcessLauncher launcher;
    std::unique_ptr<Motor> motor;
};

}  // namespace ps
