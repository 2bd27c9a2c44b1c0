#pragma once
// What the interstitial and rewarded loaders share: a per-class table of the live loader of each ad
// unit and of the last loaded-ad record of each unit, and StartLoad, which starts at most one loader
// per unit. `Self`, the loader of one format, supplies that format's network calls:
//   static ps::FullscreenAdCallbacks& Callbacks(ps::AdNetworkCallbacks&);
//   static bool IsReady(ps::AdNetwork&, const std::string& adUnitId);
//   static void RequestLoad(ps::AdNetwork&, const std::string& adUnitId);
// Every live loader of a format hears the load events of every unit of that format. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "ads/ads_load_base.h"
#include "ads/sdk_listeners.h"

namespace ps {

namespace Core::Ads {

template <class Self>
class AppLovinAdLoader : public AdsLoadBase<ps::AdInfo, ps::AdError> {
  public:
    using Base = AdsLoadBase<ps::AdInfo, ps::AdError>;

    /// Loads `adUnitId` from `network` unless a loader of it is running, in which case the callbacks
    /// join that one. Without `forceLoad`, a unit that is ready answers at once with its stored record.
    // `network` is moved into the new loader; clang-tidy 14 misses a move through the dependent
    // `loader->network` and takes it for a read.
    // NOLINTNEXTLINE(performance-unnecessary-value-param)
    static void StartLoad(AdNetworkLink network, const std::string& adUnitId, bool forceLoad,
                          CompletedCallback onLoadCompleted, ErrorCallback onLoadError) {
        ps::AdNetwork* live = network.get();
        if (!forceLoad && live && Self::IsReady(*live, adUnitId)) {
            // With no record stored yet, load like a forced call so the callback gets a real one.
            if (auto it = loadedAdInfos.find(adUnitId); it != loadedAdInfos.end()) {
                if (onLoadCompleted) onLoadCompleted(it->second);
                return;
            }
        }
        if (auto it = instances.find(adUnitId); it != instances.end()) {
            it->second->RegisterListeners(std::move(onLoadCompleted), std::move(onLoadError));
            return;
        }
        auto wrapper = [adUnitId, onLoadCompleted = std::move(onLoadCompleted)](const ps::AdInfo& adInfo) {
            instances.erase(adUnitId);
            loadedAdInfos[adUnitId] = adInfo;
            if (onLoadCompleted) onLoadCompleted(adInfo);
        };
        std::shared_ptr<Self> loader(new Self(adUnitId, std::move(wrapper), std::move(onLoadError)));
        loader->network = std::move(network);
        loader->Load();
        // A load that answered at once has already left the table.
        if (!loader->IsLoaded()) instances[adUnitId] = loader;
    }

    /// The live loader of each ad unit.
    static const std::map<std::string, std::shared_ptr<Self>>& Instances() { return instances; }
    /// The last loaded-ad record of each ad unit.
    static const std::map<std::string, ps::AdInfo>& LoadedAdInfos() { return loadedAdInfos; }
    /// Forgets every loader and record (the ad adapter does when it goes: the run is over).
    static void ClearAll() {
        for (auto& [id, loader] : instances) loader->listeners.RemoveAll();
        instances.clear();
        loadedAdInfos.clear();
    }

    const std::string& AdUnitId() const { return adUnitId; }

  protected:
    AppLovinAdLoader(std::string unitId, CompletedCallback completed, ErrorCallback error)
        : Base(std::move(completed), std::move(error)), adUnitId(std::move(unitId)) {}

    void AddLoadListeners() override {
        listeners.RemoveAll();
        auto callbacks = network.callbacks();
        if (!callbacks) return;
        auto& events = Self::Callbacks(*callbacks);
        std::weak_ptr<Base> weak = this->shared_from_this();
        listeners.Add(callbacks, events.onLoaded, [weak](const std::string& id, const ps::AdInfo& info) {
            if (auto self = weak.lock()) self->OnLoadCompleted(id, info);
        });
        listeners.Add(callbacks, events.onLoadFailed,
                      [weak](const std::string& id, const ps::AdError& error) {
                          if (auto self = weak.lock()) self->OnLoadError(id, error);
                      });
    }
    void RemoveLoadListeners() override { listeners.RemoveAll(); }
    void StartLoadApi() override {
        if (ps::AdNetwork* live = network.get())
            Self::RequestLoad(*live, adUnitId);
        else
            ps::log::Error(std::string(LoaderName()) + ": no ad network to load from");
    }
    void CancelLoadApi() override {}
    std::optional<ps::AdError> GetTimeOutError() override { return std::nullopt; }
    std::string ErrorText(const ps::AdError& error) const override { return error.ToString(); }

    std::string adUnitId;

  private:
    AdNetworkLink network;
    SdkListeners listeners;
    inline static std::map<std::string, std::shared_ptr<Self>> instances;
    inline static std::map<std::string, ps::AdInfo> loadedAdInfos;
};

}  // namespace Core::Ads

}  // namespace ps
