#pragma once
// Listeners registered with the ad network's callbacks, removed together. Safe when the network is
// gone first (its callbacks are then simply not there any more). Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/sdk/ad_network.h"

namespace ps {

class SdkListeners {
  public:
    SdkListeners() = default;
    SdkListeners(const SdkListeners&) = delete;
    SdkListeners& operator=(const SdkListeners&) = delete;
    ~SdkListeners() { RemoveAll(); }

    /// Adds `listener` to `event`, which must belong to `owner`.
    template <class... A, class F>
    void Add(const std::shared_ptr<ps::AdNetworkCallbacks>& owner, ps::Event<A...>& event, F listener) {
        const ps::Subscription id = event.Add(std::move(listener));
        removers_.push_back([weak = std::weak_ptr<ps::AdNetworkCallbacks>(owner), &event, id] {
            if (auto alive = weak.lock()) event.Remove(id);
        });
    }
    /// Removes every listener added.
    void RemoveAll() {
        auto removers = std::move(removers_);
        removers_.clear();
        for (auto& remove : removers) remove();
    }
    bool IsEmpty() const { return removers_.empty(); }

  private:
    std::vector<std::function<void()>> removers_;
};

/// The callbacks of the current ad network, or null when there is none.
inline std::shared_ptr<ps::AdNetworkCallbacks> CurrentAdCallbacks() {
    ps::AdNetwork* network = ps::Current<ps::AdNetwork>();
    return network ? network->callbacksRef().lock() : nullptr;
}

}  // namespace ps
