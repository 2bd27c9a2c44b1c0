#include "platform/render/window_backend.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/render/sdl_keys.h"

namespace ps {

namespace {

// Start and quit use the same mask, so SDL's count for each subsystem balances.
constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v;
}

// Shows `rgba` (size x size) as the window's icon; nothing when there is none.
void SetIcon(SDL_Window* window, const std::vector<uint8_t>& rgba, int size) {
    if (size <= 0 || rgba.size() != static_cast<size_t>(size) * static_cast<size_t>(size) * 4) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), size, size, 32,
                                                           size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);  // SDL keeps its own copy
    SDL_FreeSurface(icon);
}

}  // namespace

std::optional<std::string> NoDisplayReason() {
#ifdef __EMSCRIPTEN__
    return std::nullopt;  // the page's canvas
#endif
    // A driver chosen by hand may need no display server, so the checks below are skipped. Passing
    // here is no promise: SDL can still fail to start in Create.
    if (EnvSet("SDL_VIDEODRIVER")) return std::nullopt;
    if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
        return std::string("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return std::nullopt;
}

WindowBackend::WindowBackend(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {
    SDL_AddEventWatch(&WindowBackend::WatchBackground, this);
}

WindowBackend::~WindowBackend() {
    SDL_DelEventWatch(&WindowBackend::WatchBackground, this);
    renderer_.reset();
    device_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(kSdlSystems);
}

std::unique_ptr<WindowBackend> WindowBackend::Create(Engine& engine, const WindowOptions& options,
                                                     std::string& error) {
    if (options.width <= 0 || options.height <= 0) {
        error = "window size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                " must be positive";
        return nullptr;
    }
    if (auto reason = NoDisplayReason()) {
        error = "no display available (" + *reason + "); run with --headless";
        return nullptr;
    }
    // Touch is read as touch; SDL's mouse copies of it would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(kSdlSystems) != 0) {
        error = std::string("no display available (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) {
        error = std::string("no display available (cannot open a window: ") + SDL_GetError() +
                "); run with --headless";
        SDL_QuitSubSystem(kSdlSystems);
        return nullptr;
    }
    std::unique_ptr<WindowBackend> backend(new WindowBackend(engine, window));
    SDL_SetWindowMinimumSize(window, 90, 160);
    SetIcon(window, options.icon, options.iconSize);
    backend->device_ = RenderDevice::CreateForWindow(window, options.device, error);
    if (!backend->device_) return nullptr;
    backend->UpdatePlayArea();
    backend->renderer_ = std::make_unique<Renderer2D>(engine, *backend->device_);
    return backend;
}

void WindowBackend::UpdatePlayArea() {
    const Vector2 out = device_->OutputSize();
    output_ = {static_cast<int>(out.x), static_cast<int>(out.y)};
    area_ = ps::PlayArea(output_.x, output_.y);
    device_->SetViewport(SDL_Rect{area_.x, area_.y, area_.w, area_.h});
    engine_.input().SetScreenSize({static_cast<float>(area_.w), static_cast<float>(area_.h)});
}

// Window units and output pixels can differ: a window 400 units wide may have 800 pixels. Both
// sizes are read on each call, so a resize cannot leave an old ratio behind.
Vector2 WindowBackend::ToArea(Vector2 windowPoint) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    return WindowToAreaPixels(windowPoint, {static_cast<float>(ww), static_cast<float>(wh)},
                              device_->OutputSize(), area_);
}

bool WindowBackend::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowBackend::ToggleFullscreen() {
    if (SDL_SetWindowFullscreen(window_, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::Warning(std::string("full screen could not be switched: ") + SDL_GetError());
    // Done at once so the new size applies without waiting for an event; after a failed switch it
    // just recomputes the current layout.
    UpdatePlayArea();
}

void WindowBackend::FeedBackground(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.input().FeedPause(paused);
}

int WindowBackend::WatchBackground(void* self, SDL_Event* event) {
    auto& backend = *static_cast<WindowBackend*>(self);
    if (event->type == SDL_APP_WILLENTERBACKGROUND) backend.FeedBackground(true);
    if (event->type == SDL_APP_DIDENTERFOREGROUND) backend.FeedBackground(false);
    if (event->type != SDL_WINDOWEVENT) return 1;
    switch (event->window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:  // a browser page that is not shown
            backend.FeedBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            backend.FeedBackground(false);
            break;
        default:
            break;
    }
    return 1;
}

void WindowBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
    Input& input = engine_.input();
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            input.FeedFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input.FeedFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            FeedBackground(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            FeedBackground(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdatePlayArea();
            break;
        default:
            break;
    }
}

bool WindowBackend::PumpEvents() {
    Input& input = engine_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                input.FeedQuit();
                open_ = false;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                FeedBackground(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                FeedBackground(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.FeedPointerDown(
                        ToArea({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    input.FeedPointerUp(
                        ToArea({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    input.FeedPointerMove(
                        ToArea({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; other fingers are ignored.
                int ww = 0, wh = 0;
                SDL_GetWindowSize(window_, &ww, &wh);
                const Vector2 p =
                    ToArea({e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh)});
                if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                    fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    input.FeedPointerDown(p);
                } else if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    if (e.type == SDL_FINGERMOTION) {
                        input.FeedPointerMove(p);
                    } else if (e.type == SDL_FINGERUP) {
                        fingerDown_ = false;
                        input.FeedPointerUp(p);
                    }
                }
                break;
            }
            case SDL_TEXTINPUT:
                input.FeedText(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (down && e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
                if (auto key = KeyFromSdl(e.key.keysym.sym)) input.FeedKey(*key, down);
                break;
            }
            default:
                break;
        }
    }
    // Window managers do not always report every size change (full screen toggles): check once a frame.
    const Vector2 out = device_->OutputSize();
    if (static_cast<int>(out.x) != output_.x || static_cast<int>(out.y) != output_.y) UpdatePlayArea();
    return open_;
}

}  // namespace ps
