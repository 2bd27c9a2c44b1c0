#pragma once
// Listeners registered with the ad network's callbacks, removed together, and the link to the network
// that the ad code is handed. Both are safe when the network is gone first. Main thread only.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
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

/// The ad network the ad code was handed, which may go first: it then reads as none.
class AdNetworkLink {
  public:
    AdNetworkLink() = default;
    explicit AdNetworkLink(ps::AdNetwork* network)
        : network_(network),
          life_(network ? network->callbacksRef() : std::weak_ptr<ps::AdNetworkCallbacks>{}) {}

    /// The network while it exists, else nullptr.
    ps::AdNetwork* get() const { return life_.expired() ? nullptr : network_; }
    /// Its callbacks while it exists, else null.
    std::shared_ptr<ps::AdNetworkCallbacks> callbacks() const { return life_.lock(); }
    /// Seconds of real time since start-up of the network's engine (0 without a network).
    float RealtimeSinceStartup() const;

  private:
    ps::AdNetwork* network_ = nullptr;
    std::weak_ptr<ps::AdNetworkCallbacks> life_;
};

inline float AdNetworkLink::RealtimeSinceStartup() const {
    ps::AdNetwork* network = get();
    return network ? network->engine().time().realtimeSinceStartup : 0.0f;
}

}  // namespace ps
