#pragma once
// One primary pointer (mouse or first finger), keys, and window notifications. The window backend
// and the headless runner feed it between frames; what was fed takes effect when the engine begins
// the next frame (BeginFrame), so a press and a release fed before the same frame are both seen.
// Main thread only.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/event.h"
#include "platform/base/math.h"

namespace ps {

enum class Key : uint8_t {
    Escape,
    Space,
    Enter,
    Backspace,
    Tab,
    Backquote,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

class Input {
  public:
    Input() = default;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // ---- reading (game code) ----
    /// Pointer position in window pixels, origin top-left.
    Vector2 pointerPosition() const { return position_; }
    /// The pointer went down this frame.
    bool GetPointerDown() const { return down_; }
    /// The pointer is held (true in the frame it went down, false in the frame it went up unless
    /// it also went down in that frame).
    bool GetPointer() const { return held_ || down_; }
    /// The pointer went up this frame.
    bool GetPointerUp() const { return up_; }
    bool GetKeyDown(Key key) const;
    bool GetKey(Key key) const;
    bool GetKeyUp(Key key) const;
    /// Window size in pixels (portrait 1080x1920 until a backend says otherwise).
    Vector2 screenSize() const { return screenSize_; }
    bool hasFocus() const { return focus_; }
    /// Text typed this frame (UTF-8, at most kMaxTypedText bytes; more is dropped). Do not keep it.
    std::string_view typedText() const { return {typed_.data(), typedLength_}; }
    static constexpr size_t kMaxTypedText = 64;

    Event<bool> onFocusChanged;  // true: focus gained
    Event<bool> onPause;         // true: the app went to the background
    /// Raised at once when a change of background state is fed, before the frame that reports it in
    /// onPause: for what must stop without waiting for a frame (the sound of a hidden page).
    Event<bool> onPauseFed;
    Event<> onQuitRequested;  // the window was asked to close

    // ---- feeding (window backend, headless runner) ----
    /// Starts a frame: clears last frame's edges, applies what was fed since and fires the notifications.
    void BeginFrame();
    void FeedPointerDown(Vector2 position);
    void FeedPointerMove(Vector2 position);
    void FeedPointerUp(Vector2 position);
    void FeedKey(Key key, bool down);
    /// Typed text (a keyboard's characters, not its keys); whole characters past the limit are dropped.
    void FeedText(std::string_view text);
    void FeedFocus(bool focused);
    void FeedPause(bool paused);
    void FeedQuit();
    /// Takes effect at once.
    void SetScreenSize(Vector2 size) { screenSize_ = size; }

  private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static size_t KeyIndex(Key key) {
        return static_cast<size_t>(key) < kKeys ? static_cast<size_t>(key) : kKeys;
    }

    // Applied state of this frame.
    Vector2 position_{};
    bool down_ = false, up_ = false, held_ = false;
    std::array<bool, kKeys + 1> keyHeld_{}, keyDown_{}, keyUp_{};
    Vector2 screenSize_{1080, 1920};
    bool focus_ = true;

    // Fed since the last BeginFrame.
    Vector2 fedPosition_{};
    bool fedDown_ = false, fedUp_ = false, fedHeld_ = false;
    std::array<bool, kKeys + 1> fedKeyHeld_{}, fedKeyDown_{}, fedKeyUp_{};
    int fedFocus_ = -1, fedPause_ = -1;  // -1: nothing fed, else 0/1
    bool fedQuit_ = false;
    std::array<char, kMaxTypedText> typed_{}, fedTyped_{};
    size_t typedLength_ = 0, fedTypedLength_ = 0;
};

}  // namespace ps
