#pragma once
// Lets animation events call named callbacks: each key owns an event whose listeners run in
// subscription order when an animation calls OnAnimationEnd(key).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/anim/animation_event_table.h"
#include "platform/base/event.h"
#include "platform/core/component.h"

namespace ps {

namespace Core::Utility {

/// One authored entry: a key and the callback it runs.
struct CustomEventCallback {
    std::string key;
    std::function<void()> eventCallback;  // may be empty
};

class AnimationEventCallback : public ps::Component, public ps::IAnimationEventReceiver {
  public:
    using Callback = std::function<void()>;

    std::vector<CustomEventCallback> eventCallbacks;  // authored; registered at creation

    /// Registers every authored entry, in order.
    void Awake() override;
    /// Adds `callback` to the key's event (made when missing); returns the subscription to remove it.
    ps::Subscription RegisterCallback(const std::string& key, Callback callback);
    /// Removes a listener of the key's event; unknown keys are ignored.
    void UnregisterCallback(const std::string& key, ps::Subscription subscription);
    /// Runs the key's event; a key never registered is ignored.
    void OnAnimationEnd(const std::string& key);
    /// Animation events named "OnAnimationEnd" call OnAnimationEnd with their text argument.
    void RegisterAnimationEvents(ps::AnimationEventTable& table) override;

  private:
    std::map<std::string, ps::Event<>> eventsDict;
};

}  // namespace Core::Utility

}  // namespace ps
