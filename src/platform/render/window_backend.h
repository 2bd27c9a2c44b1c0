#pragma once
// The desktop window: an SDL2 window showing the portrait play area letter-boxed, its renderer, and
// mouse / touch / keys / focus / quit fed to the engine's Input. F11 toggles full screen.
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/letterbox.h"
#include "platform/render/render_device.h"
#include "platform/render/renderer2d.h"

namespace ps {

class Engine;

struct WindowOptions {
    int width = 540;  ///< window size in window coordinates
    int height = 960;
    bool fullscreen = false;
    std::string title = "Powerspire";
    int frames = 0;  ///< stop after this many frames; 0: run until closed or the engine asks to quit
    std::string screenshotPath{};  ///< with frames > 0: the last frame is saved here as a PNG
    bool frameStats = false;       ///< at exit, print frame-time figures (median, p99, frames over budget)
    RenderDeviceOptions device{};
    std::vector<uint8_t> icon{};  ///< the window's icon: iconSize x iconSize RGBA pixels; empty: none
    int iconSize = 0;
};

/// Why there is no display to open a window on, or nullopt when one may exist. SDL_VIDEODRIVER, when set,
/// is left to SDL to judge.
std::optional<std::string> NoDisplayReason();

class WindowBackend {
  public:
    /// Opens the window on `engine` and adds a Renderer2D. nullptr and `error` when there is no display,
    /// SDL cannot start, or the font is missing; a missing display gives
    /// "no display available (...); run with --headless". Destroy the backend before the engine.
    static std::unique_ptr<WindowBackend> Create(Engine& engine, const WindowOptions& options,
                                                 std::string& error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    /// Feeds every pending window event to Input; false once the window was asked to close.
    bool PumpEvents();
    void ToggleFullscreen();
    bool IsFullscreen() const;
    /// The play area inside the window, in output pixels.
    PixelRect PlayArea() const { return area_; }

    RenderDevice& device() { return *device_; }
    Renderer2D& renderer() { return *renderer_; }
    SDL_Window* window() { return window_; }

  private:
    WindowBackend(Engine& engine, SDL_Window* window);
    void UpdatePlayArea();
    Vector2 ToArea(Vector2 windowPoint) const;
    void HandleWindowEvent(const SDL_WindowEvent& event);
    /// Feeds a change of background state the moment SDL hears of it (a hidden page runs no frames to
    /// pump its events in); PumpEvents then finds it fed.
    static int WatchBackground(void* self, SDL_Event* event);
    void FeedBackground(bool paused);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Renderer2D> renderer_;
    PixelRect area_{};
    struct {
        int x = 0, y = 0;
    } output_;  // output size the play area was computed for
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    bool paused_ = false;
    bool open_ = true;
};

/// Runs `engine` in a window until it closes, the engine asks to quit, or `options.frames` frames ran,
/// pacing frames to the engine's target frame rate. Returns the process exit code: 0, or 1 after printing
/// one line to stderr (no display, SDL or font failure, screenshot not written).
int RunWindowed(Engine& engine, const WindowOptions& options);
/// The same in a window opened beforehand (so a program can build its scene while the window opens).
int RunWindowed(Engine& engine, WindowBackend& backend, const WindowOptions& options);

}  // namespace ps
