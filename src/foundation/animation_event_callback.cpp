/*
 * Routes animation events to named listeners through one map of events: Awake fills it from the
 * authored entries, other code may add or remove listeners, and OnAnimationEnd invokes the event
 * under its key.
 */
#include "foundation/animation_event_callback.h"

namespace ps {

namespace Core::Utility {

void AnimationEventCallback::Awake() {
    for (const auto& entry : eventCallbacks) {
        // The listener keeps its own copy, so later edits to eventCallbacks do not change what
        // runs.
        auto callback = entry.eventCallback;
        RegisterCallback(entry.key, [callback] {
            if (callback) callback();
        });
    }
}

ps::Subscription AnimationEventCallback::RegisterCallback(const std::string& key, Callback callback) {
    return eventsDict[key].Add(std::move(callback));
}

void AnimationEventCallback::UnregisterCallback(const std::string& key, ps::Subscription subscription) {
    // Using find instead of operator[] avoids creating an empty event for an unknown key.
    auto it = eventsDict.find(key);
    if (it != eventsDict.end()) it->second.Remove(subscription);
}

void AnimationEventCallback::OnAnimationEnd(const std::string& key) {
    auto it = eventsDict.find(key);
    if (it != eventsDict.end()) it->second.Invoke();
}

void AnimationEventCallback::RegisterAnimationEvents(ps::AnimationEventTable& table) {
    table.Add(
        "OnAnimationEnd", [this](std::string_view key) { OnAnimationEnd(std::string(key)); }, this);
}

}  // namespace Core::Utility

}  // namespace ps
