#include "platform/sdk/app_state_event_notifier.h"

#include "platform/core/input.h"

namespace ps {

std::string_view AppStateName(AppState state) {
    return state == AppState::Background ? "Background" : "Foreground";
}

AppStateEventNotifier::AppStateEventNotifier(Input& input_) : input(input_) {
    focusSubscription = input.onFocusChanged.Subscribe([this](bool gained) {
        focused = gained;
        Notify(focused && !paused ? AppState::Foreground : AppState::Background);
    });
    pauseSubscription = input.onPause.Subscribe([this](bool toBackground) {
        paused = toBackground;
        // A restored window has its focus back by the time it is seen.
        if (!paused) focused = true;
        Notify(focused && !paused ? AppState::Foreground : AppState::Background);
    });
}

void AppStateEventNotifier::Notify(AppState state) {
    if (state == current) return;
    // Stored before the event goes out, so a listener that reads state() sees the new value and a
    // nested Notify compares against it.
    current = state;
    AppStateChanged.Invoke(state);
}

}  // namespace ps
