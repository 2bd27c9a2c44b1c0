#pragma once
// The app-open ad SDK's application-state notifier on a desktop: the window losing focus or being
// minimised is the background, getting focus back or being restored the foreground. Only changes
// are reported (losing focus and then minimising is one background). Headless runs have no window:
// tests report states through Notify, or feed focus and pause to the engine's input. Main thread only.
#include <string_view>

#include "platform/base/event.h"

namespace ps {

class Input;

enum class AppState { Foreground, Background };

/// "Foreground" or "Background".
std::string_view AppStateName(AppState state);

class AppStateEventNotifier {
  public:
    /// Listens to `input`'s focus and pause notifications (`input` must outlive this).
    explicit AppStateEventNotifier(Input& input);
    AppStateEventNotifier(const AppStateEventNotifier&) = delete;
    AppStateEventNotifier& operator=(const AppStateEventNotifier&) = delete;

    Event<AppState> AppStateChanged;

    /// Reports `state` when it differs from the last one (the app starts in the foreground).
    void Notify(AppState state);
    AppState state() const { return current; }

  private:
    Input& input;
    ScopedSubscription focusSubscription;
    ScopedSubscription pauseSubscription;
    AppState current = AppState::Foreground;
    bool focused = true;
    bool paused = false;
};

}  // namespace ps
