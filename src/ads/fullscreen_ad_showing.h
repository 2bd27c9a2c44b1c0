#pragma once
// What the interstitial and rewarded showings share: one stream per showing, each class's latest
// stream (LatestObservableId, one per class), and Subscribe, which loads the next advertisement of
// the format, listens to the network's callbacks of the format, sends "ads_opened" and asks the
// network to show ("NoAds" is the error when nothing is ready). While subscribed, a displayed
// advertisement of the latest stream starts the next load and a load failure of the format is an
// error with the JSON of ErrorMessageAppLovin. `Self` supplies the rest of one format:
//   using Loader = ...;   the format's loader (an AppLovinAdLoader)
//   static constexpr bool kForgetsObserver;   Dispose also drops the subscriber
//   static void Show(ps::AdNetwork&, const std::string& adUnitId, const std::string& placement);
//   const std::string& AdUnitId() const;
//   void ListenToFormat(const std::shared_ptr<ps::AdNetworkCallbacks>&, SdkListeners&);   callbacks of
//       its own, added to the showing's listeners
//   void OnDisplayFailed(const ps::AdError&);
//   void OnHidden(const ps::AdInfo&);
// Main thread only.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "ads/ads_event.h"
#include "ads/error_message_applovin.h"
#include "ads/network_placement.h"
#include "ads/observable.h"
#include "ads/sdk_listeners.h"
#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

template <class Self>
class FullscreenAdShowing : public IObservable<AdsEvent>, public std::enable_shared_from_this<Self> {
  public:
    ObservableSubscription Subscribe(Observer<AdsEvent> observer) override {
        Self::Loader::StartLoad(network, self().AdUnitId(), true, {}, {});
        if (auto callbacks = network.callbacks()) {
            // The listeners keep the stream alive until it is disposed.
            auto stream = this->shared_from_this();
            ps::FullscreenAdCallbacks& events = Self::Loader::Callbacks(*callbacks);
            listeners.Add(
                callbacks, events.onLoadFailed,
                [stream](const std::string&, const ps::AdError& error) { stream->OnLoadFailed(error); });
            listeners.Add(callbacks, events.onHidden,
                          [stream](const std::string&, const ps::AdInfo& info) { stream->OnHidden(info); });
            listeners.Add(callbacks, events.onDisplayFailed,
                          [stream](const std::string&, const ps::AdError& error, const ps::AdInfo&) {
                              stream->OnDisplayFailed(error);
                          });
            listeners.Add(callbacks, events.onDisplayed,
                          [stream](const std::string&, const ps::AdInfo&) { stream->OnDisplayed(); });
            self().ListenToFormat(callbacks, listeners);
        }

        cb.Attach(std::move(observer));
        startTime = network.RealtimeSinceStartup();
        Send(AdsEvent::OPENED, "", 0, 0, std::nullopt);

        ps::AdNetwork* live = network.get();
        if (live && Self::Loader::IsReady(*live, self().AdUnitId())) {
            const std::string placement = NetworkPlacement(placementName);
            ps::log::Error(placement);
            Self::Show(*live, self().AdUnitId(), placement);
        } else {
            cb.OnError("NoAds");
            Dispose();  // nothing will be shown: stop listening
        }
        return {};
    }

    /// Stops listening to the network (and, where the format says so, forgets the subscriber).
    void Dispose() {
        listeners.RemoveAll();
        if constexpr (Self::kForgetsObserver) cb.Forget();
    }

    bool IsLatest() const { return ObservableId == LatestObservableId; }
    const std::string& PlacementName() const { return placementName; }

    int ObservableId = 0;
    inline static int LatestObservableId = 0;

  protected:
    /// Draws a new ObservableId, which becomes LatestObservableId.
    FullscreenAdShowing(std::string placement, AdNetworkLink adNetwork)
        : network(std::move(adNetwork)), placementName(std::move(placement)) {
        ObservableId =
            ps::Random::Shared().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        LatestObservableId = ObservableId;
    }

    /// Sends an event of this showing with its placement and the seconds since subscription.
    void SendSinceStart(const std::string& name, const std::string& reward, int amount,
                        std::optional<ps::AdInfo> adInfo) {
        Send(name, reward, amount, network.RealtimeSinceStartup() - startTime, std::move(adInfo));
    }

    AdNetworkLink network;
    ObserverSink<AdsEvent> cb;
    std::string placementName;
    float startTime = 0;

  private:
    Self& self() { return static_cast<Self&>(*this); }

    void Send(const std::string& name, const std::string& reward, int amount, float duration,
              std::optional<ps::AdInfo> adInfo) {
        AdsEventAppLovin event;
        event.Initialized_AppLovin(name, placementName, reward, amount, duration, std::move(adInfo));
        cb.OnNext(event);
    }

    void OnDisplayed() {
        if (IsLatest()) Self::Loader::StartLoad(network, self().AdUnitId(), true, {}, {});
    }

    void OnLoadFailed(const ps::AdError& error) {
        cb.OnError(ErrorMessageAppLovin::From(error).ToJson());
        Dispose();
    }

    SdkListeners listeners;
};

}  // namespace ps
