#include "platform/core/input.h"

#include <algorithm>

#include "platform/log/log.h"

namespace ps {

bool Input::GetKeyDown(Key key) const {
    return keyDown_[KeyIndex(key)];
}
bool Input::GetKey(Key key) const {
    // A key pressed and released before the same frame has its held flag false already, so the
    // down edge keeps it reading as held for that frame.
    return keyHeld_[KeyIndex(key)] || keyDown_[KeyIndex(key)];
}
bool Input::GetKeyUp(Key key) const {
    return keyUp_[KeyIndex(key)];
}

void Input::BeginFrame() {
    position_ = fedPosition_;
    down_ = fedDown_;
    up_ = fedUp_;
    held_ = fedHeld_;
    fedDown_ = fedUp_ = false;
    keyDown_ = fedKeyDown_;
    keyUp_ = fedKeyUp_;
    keyHeld_ = fedKeyHeld_;
    fedKeyDown_.fill(false);
    fedKeyUp_.fill(false);
    typed_ = fedTyped_;
    typedLength_ = fedTypedLength_;
    fedTypedLength_ = 0;

    if (fedFocus_ >= 0) {
        focus_ = fedFocus_ == 1;
        // Reset before the handlers run, so a change fed from inside a handler is kept for the
        // next frame.
        fedFocus_ = -1;
        onFocusChanged.Invoke(focus_);
    }
    if (fedPause_ >= 0) {
        const bool paused = fedPause_ == 1;
        fedPause_ = -1;
        onPause.Invoke(paused);
    }
    if (fedQuit_) {
        fedQuit_ = false;
        onQuitRequested.Invoke();
    }
}

void Input::FeedPointerDown(Vector2 position) {
    fedPosition_ = position;
    fedDown_ = true;
    fedHeld_ = true;
}

void Input::FeedPointerMove(Vector2 position) {
    fedPosition_ = position;
}

void Input::FeedPointerUp(Vector2 position) {
    fedPosition_ = position;
    // A release with no press before it makes no up edge.
    if (fedHeld_ || fedDown_) fedUp_ = true;
    fedHeld_ = false;
}

void Input::FeedKey(Key key, bool down) {
    const size_t i = KeyIndex(key);
    // KeyIndex sends unknown keys to the extra last slot; refusing to write it keeps the getters
    // false for them.
    if (i >= kKeys) {
        log::Warning("Input ignored a key outside the known keys");
        return;
    }
    if (down) {
        if (!fedKeyHeld_[i]) fedKeyDown_[i] = true;  // auto-repeat is not a new press
        fedKeyHeld_[i] = true;
    } else {
        if (fedKeyHeld_[i] || fedKeyDown_[i]) fedKeyUp_[i] = true;
        fedKeyHeld_[i] = false;
    }
}

void Input::FeedText(std::string_view text) {
    // Cut at a character boundary: UTF-8 continuation bytes look like 10xxxxxx.
    size_t n = std::min(text.size(), kMaxTypedText - fedTypedLength_);
    // With 1 byte of room and a two-byte character, n drops from 1 to 0 and the character is left
    // out whole.
    if (n < text.size())
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    text.copy(fedTyped_.data() + fedTypedLength_, n);
    fedTypedLength_ += n;
}

void Input::FeedFocus(bool focused) {
    fedFocus_ = focused ? 1 : 0;
}
void Input::FeedPause(bool paused) {
    fedPause_ = paused ? 1 : 0;
    onPauseFed.Invoke(paused);
}
void Input::FeedQuit() {
    fedQuit_ = true;
}

}  // namespace ps
