#include "platform/sdk/ad_network.h"
#include "platform/json/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/house_ad.h"
#include "platform/sdk/house_ad_banner.h"
#include "platform/sdk/mediation_debugger.h"

namespace ps {
namespace {

constexpr const char* kNetworkName = "Powerspire House";
constexpr const char* kWaterfallName = "House Waterfall";
constexpr const char* kRefreshKey = "ad_refresh_seconds";
constexpr double kDefaultBannerRefreshSeconds = 30;

// What the house advertisements advertise, in turn (string-table keys).
constexpr const char* kTitles[] = {
    "ad.title_castle", "ad.title_spin",   "ad.title_skins",
    "ad.title_bosses", "ad.title_allies", "ad.title_power",
};

double RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return 0.012;
        case AdFormat::Rewarded:
            return 0.025;
        case AdFormat::Banner:
            return 0.0004;
    }
    return 0;
}

// Fills `error` in place (reusing the room of its texts) with a load failure.
void FillLoadError(AdError& error, AdErrorCode code, std::string_view message,
                   std::string_view networkMessage, double tookSeconds) {
    error.code = code;
    error.message.assign(message);
    error.mediatedNetworkMessage.assign(networkMessage);
    error.adLoadFailureInfo.assign(message);
    if (!error.waterfall) error.waterfall.emplace();
    error.waterfall->name.assign(kWaterfallName);
    error.waterfall->testName.clear();
    error.waterfall->latencyMillis = static_cast<int64_t>(std::llround(tookSeconds * 1000));
}

AdError LoadError(AdErrorCode code, std::string_view message, std::string_view networkMessage,
                  double tookSeconds) {
    AdError error;
    FillLoadError(error, code, message, networkMessage, tookSeconds);
    return error;
}

AdError DisplayError(AdErrorCode code, std::string message) {
    AdError error;
    error.code = code;
    error.message = std::move(message);
    return error;
}

// Returns the listeners' own object, viewed through the shared base type, so common events are
// raised the same way for both full-screen formats. Anything other than Rewarded yields the
// interstitial group, so code that can meet a banner must branch on that first.
FullscreenAdCallbacks& FullscreenOf(AdNetworkCallbacks& callbacks, AdFormat format) {
    return format == AdFormat::Rewarded ? static_cast<FullscreenAdCallbacks&>(callbacks.rewarded)
                                        : callbacks.interstitial;
}

}  // namespace

std::string_view AdUnitStateName(AdUnitState state) {
    switch (state) {
        case AdUnitState::Idle:
            return "Idle";
        case AdUnitState::Loading:
            return "Loading";
        case AdUnitState::Ready:
            return "Ready";
        case AdUnitState::Showing:
            return "Showing";
        case AdUnitState::Failed:
            return "Failed";
    }
    return "Idle";
}

AdNetwork::AdNetwork(Engine& engine, AdNetworkConfig config, AdPlayMode mode)
    : engine_(engine), config_(config), mode_(mode) {
    engine_.AddSystem(FramePhase::BeforeUpdate, *this);
}

AdNetwork::~AdNetwork() {
    *alive_ = false;
    engine_.RemoveSystem(*this);
    for (auto& [id, unit] : units_)
        if (GameObject* view = unit.bannerView.Get()) engine_.scene().Destroy(*view);
    if (GameObject* ad = showing_.Get()) engine_.scene().Destroy(*ad);
    if (GameObject* screen = debugger_.Get()) engine_.scene().Destroy(*screen);
}

// The weak token lets the engine's queue hold a task longer than the network lives. The locked
// token stays in scope while the task runs, so the flag itself remains valid even if a listener
// destroys the network.
template <class F>
void AdNetwork::Post(F task) {
    engine_.mainThread().Post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)]() mutable {
        if (auto token = alive.lock(); token && *token) task();
    });
}

// Rates of 0 or below and 1 or above are settled without a draw, which makes them exact. Otherwise
// the draw is divided by 2 to the power 32: with a probability of 0.25, draws below 1073741824
// succeed.
bool AdNetwork::Chance(double probability) {
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    return Random::Shared().NextUInt() / 4294967296.0 < probability;
}

// A call without a key changes nothing, so it can be repeated once a key is set. After the first
// success further calls return early, and the event is posted once.
void AdNetwork::InitializeSdk() {
    if (sdkKey_.empty()) {
        log::Error("ad network: no SDK key is set; the network stays uninitialised");
        return;
    }
    if (initialized_) return;
    initialized_ = true;
    log::Info("ad network: initialised");
    Post([this] { callbacks_->onSdkInitialized.Invoke(); });
}

// The first call for an id fixes its format. Later calls return the existing unit even when they
// name another format, so callers must compare the format themselves. Map nodes do not move, so
// the reference stays valid as other units are added.
AdNetwork::Unit& AdNetwork::UnitOf(const std::string& adUnitId, AdFormat format) {
    auto [it, added] = units_.try_emplace(adUnitId);
    if (added) {
        it->second.format = format;
        it->second.info = InfoFor(adUnitId, format);
    }
    return it->second;
}

// Looks up without creating, so asking about an unknown id does not add it to the list of units.
const AdNetwork::Unit* AdNetwork::FindUnit(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? nullptr : &it->second;
}

AdInfo AdNetwork::InfoFor(const std::string& adUnitId, AdFormat format) const {
    return {kNetworkName, adUnitId, format, RevenueOf(format)};
}

// Full-screen ads and banners draw from the same counter, so showing one advances the other. With
// six titles, index 7 gives entry 1.
const char* AdNetwork::NextTitle() {
    const int count = static_cast<int>(std::size(kTitles));
    return kTitles[titleIndex_++ % count];
}

// An empty id or a format mismatch is logged and gets no callback. A load before initialisation
// fails at once, without a countdown, but its answer is still queued like any other.
void AdNetwork::Load(const std::string& adUnitId, AdFormat format) {
    if (adUnitId.empty()) {
        log::Error("ad network: a load was asked for an empty ad unit id");
        return;
    }
    Unit& unit = UnitOf(adUnitId, format);
    if (unit.format != format) {
        log::Error("ad network: ad unit is a " + std::string(AdFormatName(unit.format)) + " unit, not " +
                   std::string(AdFormatName(format)));
        return;
    }
    // Counted before the check for a running load, so ignored requests are included. Such a
    // request gets no answer of its own; the running load answers once for all of them.
    ++unit.loadRequests;
    if (unit.loading) return;
    if (!initialized_) {
        unit.state = AdUnitState::Failed;
        unit.lastError = std::string(AdErrorCodeName(AdErrorCode::SdkNotInitialized));
        const AdError error = LoadError(AdErrorCode::SdkNotInitialized, "The SDK is not initialised", "", 0);
        Post([this, adUnitId, format, error] {
            if (format == AdFormat::Banner)
                callbacks_->banner.onLoadFailed.Invoke(adUnitId, error);
            else
                FullscreenOf(*callbacks_, format).onLoadFailed.Invoke(adUnitId, error);
        });
        return;
    }
    // A unit still showing loads the next advertisement behind it; a ready one stays ready.
    if (unit.state != AdUnitState::Showing && unit.state != AdUnitState::Ready)
        unit.state = AdUnitState::Loading;
    // One value counts down while the other keeps the full length, which a failure later reports
    // as its latency. A length of 0 resolves on the next tick.
    unit.loadLeft = unit.loadTook = config_.loadSeconds;
    unit.loading = true;
}

// A unit on screen is not ready, even when its next advertisement has already loaded behind it; it
// becomes ready when the current one closes.
bool AdNetwork::IsReady(const std::string& adUnitId, AdFormat format) const {
    const Unit* unit = FindUnit(adUnitId);
    return unit && unit->format == format && unit->state == AdUnitState::Ready;
}

// Unscaled time keeps loads moving when game time is slowed or stopped. A unit either loads or
// counts towards its refresh, not both, so the refresh period is measured from the end of the last
// successful load. Hiding a banner freezes its remaining refresh time instead of resetting it.
void AdNetwork::Tick(Engine& engine, FramePhase) {
    const double dt = engine.time().unscaledDeltaTime;
    for (auto& [id, unit] : units_) {
        if (unit.loading) {
            unit.loadLeft -= dt;
            if (unit.loadLeft <= 0) {
                unit.loading = false;
                ResolveLoad(id, unit);
            }
        } else if (unit.format == AdFormat::Banner && unit.bannerShown && unit.state == AdUnitState::Ready) {
            unit.refreshLeft -= dt;
            if (unit.refreshLeft <= 0) {
                // The reload is started here directly and not through Load, so it does not add to
                // the request count. The banner's view stays on screen meanwhile.
                unit.state = AdUnitState::Loading;
                unit.loadLeft = unit.loadTook = config_.loadSeconds;
                unit.loading = true;
            }
        }
    }
}

// Settles a finished countdown: it picks the outcome, updates the unit, then queues the answer.
// The state is already final when listeners hear of it, so a listener to onLoaded can show the
// advertisement straight away if nothing else has changed the unit.
void AdNetwork::ResolveLoad(const std::string& adUnitId, Unit& unit) {
    // `adUnitId` is the unit's key: units are never removed, so the posted answers refer to it and
    // to the unit's info instead of copying them.
    const std::string* id = &adUnitId;
    const AdInfo* info = &unit.info;
    const AdFormat format = unit.format;
    if (unit.state == AdUnitState::Ready &&
        format != AdFormat::Banner) {  // already loaded: the same advertisement answers again
        Post([this, id, format, info] { FullscreenOf(*callbacks_, format).onLoaded.Invoke(*id, *info); });
        return;
    }
    // A failure is written into the unit's own error (its answer runs before the unit can resolve
    // again), so failing loads do not allocate either.
    bool failed = true;
    // Two separate draws, failure first and then fill. With a failure rate of 0.1 and a fill of
    // 0.8, 10% of loads fail, 18% (0.9 times 0.2) find no fill and 72% succeed.
    if (Chance(config_.loadFailureRate))
        FillLoadError(unit.loadError, AdErrorCode::AdLoadFailed, "The ad failed to load",
                      "House network: request failed", unit.loadTook);
    else if (!Chance(config_.fill))
        FillLoadError(unit.loadError, AdErrorCode::NoFill, "No fill", "House network: nothing to show",
                      unit.loadTook);
    else
        failed = false;

    const bool showing = unit.state == AdUnitState::Showing;
    if (failed) {
        // A unit on screen keeps its Showing state. The failure is remembered in lastError, from
        // which the closing step works out the state to leave behind.
        if (!showing) unit.state = AdUnitState::Failed;
        unit.lastError.assign(AdErrorCodeName(unit.loadError.code));
        const AdError* error = &unit.loadError;
        Post([this, id, format, error] {
            if (format == AdFormat::Banner)
                callbacks_->banner.onLoadFailed.Invoke(*id, *error);
            else
                FullscreenOf(*callbacks_, format).onLoadFailed.Invoke(*id, *error);
        });
        return;
    }
    // Clearing the text matters for a unit on screen too: a leftover code there would be taken for
    // a failed load when the advertisement closes.
    unit.lastError.clear();
    if (showing)
        unit.loadedBehind = true;
    else
        unit.state = AdUnitState::Ready;
    if (format == AdFormat::Banner) {
        // The refresh period restarts on every successful load, even for a hidden banner. The view
        // is touched only if the banner is still wanted, so one hidden during its load does not
        // reappear.
        unit.refreshLeft = BannerRefreshSeconds(unit);
        if (unit.bannerShown) ShowBannerView(adUnitId, unit);
        Post([this, id, info] { callbacks_->banner.onLoaded.Invoke(*id, *info); });
    } else {
        Post([this, id, format, info] { FullscreenOf(*callbacks_, format).onLoaded.Invoke(*id, *info); });
    }
}

// Checks run in a fixed order: another advertisement on screen, then readiness, then the simulated
// display failure. A unit that is not ready while another ad is up therefore reports the ad
// already showing. Each refusal is posted with copies of the id and info, since the unit may not
// exist at all.
void AdNetwork::Show(const std::string& adUnitId, AdFormat format, const std::string& placement,
                     const std::string&) {
    lastShowPlacement_ = placement;
    const AdInfo info = InfoFor(adUnitId, format);
    const auto fail = [&](AdErrorCode code, std::string message) {
        Post([this, adUnitId, format, info, error = DisplayError(code, std::move(message))] {
            FullscreenOf(*callbacks_, format).onDisplayFailed.Invoke(adUnitId, error, info);
        });
    };
    if (showing_.IsAlive()) return fail(AdErrorCode::FullscreenAdAlreadyShowing, "Another ad is on screen");
    if (!IsReady(adUnitId, format))
        return fail(AdErrorCode::FullscreenAdNotReady, "No ad is ready for this unit");
    // The readiness check has proved that the unit exists, so this lookup cannot throw.
    Unit& unit = units_.at(adUnitId);
    if (Chance(config_.displayFailureRate)) {
        // A failed display uses up the loaded advertisement, so the unit needs another load before
        // it can be shown.
        unit.state = AdUnitState::Idle;
        unit.lastError = std::string(AdErrorCodeName(AdErrorCode::AdDisplayFailed));
        return fail(AdErrorCode::AdDisplayFailed, "The ad failed to display");
    }
    unit.state = AdUnitState::Showing;
    unit.loadedBehind = false;
    showingUnit_ = adUnitId;

    const float duration = static_cast<float>(config_.durationSeconds);
    HouseAdDef def;
    def.format = format;
    def.title = NextTitle();
    def.durationSeconds = duration;
    // Only automatic play sets a closing time. A duration of 10 seconds closes at 10, or at 5 when
    // the configuration asks for an early close; in interactive mode the field keeps its default.
    if (mode_ == AdPlayMode::AutoPlay) def.autoCloseSeconds = config_.closeEarly ? duration * 0.5f : duration;
    // The advertisement object belongs to the scene, so its callbacks hold a weak token and check
    // it before touching the network.
    std::weak_ptr<bool> alive = alive_;
    if (format == AdFormat::Rewarded) {
        def.onWatched = [this, alive, adUnitId, info] {
            if (alive.expired()) return;
            const AdReward reward{"coins", 1};
            // Posted like the other events, so the reward reaches listeners ahead of onHidden as
            // long as the advertisement reports being watched before it reports being closed.
            Post([this, adUnitId, info, reward] {
                callbacks_->rewarded.onReceivedReward.Invoke(adUnitId, reward, info);
            });
        };
    }
    def.onClosed = [this, alive, adUnitId, format](bool watched) {
        if (!alive.expired()) OnFullscreenClosed(adUnitId, format, watched);
    };
    GameObject& view = engine_.scene().CreateObject(
        "HouseAd", nullptr, [&](GameObject& object) { object.AddComponent<HouseAd>(std::move(def)); });
    // This reference is what makes a second request fail while the advertisement is alive.
    showing_ = view.Ref();
    log::Info(std::string("ad network: showing a house ") + std::string(AdFormatName(format)) + " ad");
    Post([this, adUnitId, format, info] {
        FullscreenOf(*callbacks_, format).onDisplayed.Invoke(adUnitId, info);
    });
}

// The reference is dropped first, so another advertisement can be shown even if the closing object
// still exists. onHidden is posted whatever state the unit is in.
void AdNetwork::OnFullscreenClosed(const std::string& adUnitId, AdFormat format, bool) {
    showing_ = {};
    showingUnit_.clear();
    if (auto it = units_.find(adUnitId); it != units_.end() && it->second.state == AdUnitState::Showing) {
        Unit& unit = it->second;
        // A load still running wins, then one that finished behind the advertisement. Without
        // either, a remaining error code means that a load behind it failed, because the load that
        // made the unit showable had cleared the text. For example, a load that succeeded behind
        // it followed by one that failed still gives Ready, since loadedBehind stays set.
        unit.state = unit.loading        ? AdUnitState::Loading
                     : unit.loadedBehind ? AdUnitState::Ready
                                         : (unit.lastError.empty() ? AdUnitState::Idle : AdUnitState::Failed);
        unit.loadedBehind = false;
    }
    const AdInfo info = InfoFor(adUnitId, format);
    Post([this, adUnitId, format, info] {
        FullscreenOf(*callbacks_, format).onHidden.Invoke(adUnitId, info);
    });
}

HouseAd* AdNetwork::showingAd() const {
    GameObject* view = showing_.Get();
    return view ? view->GetComponent<HouseAd>() : nullptr;
}

// Registers the unit without loading it or creating a view; both wait for ShowBanner.
void AdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    if (adUnitId.empty()) {
        log::Error("ad network: a banner was asked for an empty ad unit id");
        return;
    }
    Unit& unit = UnitOf(adUnitId, AdFormat::Banner);
    if (unit.format != AdFormat::Banner) {
        log::Error("ad network: ad unit is not a banner unit");
        return;
    }
    unit.position = position;
}

// A refresh period that is not a finite number above 0, such as "abc" or "0", is refused and the
// previous value stays. An accepted one takes effect at the next successful load, because the
// current countdown is not changed. Other keys are stored unchecked.
void AdNetwork::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value) {
    Unit& unit = UnitOf(adUnitId, AdFormat::Banner);
    if (key == kRefreshKey) {
        const std::optional<double> seconds = ParseDouble(value);
        if (!seconds || !std::isfinite(*seconds) || *seconds <= 0) {
            log::Warning("ad network: ad_refresh_seconds must be a number of seconds above 0, not \"" +
                         value + "\"");
            return;
        }
    }
    unit.extras[key] = value;
}

std::string AdNetwork::BannerExtraParameter(const std::string& adUnitId, const std::string& key) const {
    const Unit* unit = FindUnit(adUnitId);
    if (!unit) return {};
    auto it = unit->extras.find(key);
    return it == unit->extras.end() ? std::string() : it->second;
}

// The default of 30 seconds applies when the key was not set or its text does not parse.
double AdNetwork::BannerRefreshSeconds(const Unit& unit) const {
    auto it = unit.extras.find(kRefreshKey);
    if (it == unit.extras.end()) return kDefaultBannerRefreshSeconds;
    return ParseDouble(it->second).value_or(kDefaultBannerRefreshSeconds);
}

void AdNetwork::ShowBanner(const std::string& adUnitId) {
    Unit& unit = UnitOf(adUnitId, AdFormat::Banner);
    if (unit.format != AdFormat::Banner) {
        log::Error("ad network: ad unit is not a banner unit");
        return;
    }
    // Set before the load starts, because the load's completion reads this flag to decide whether
    // to put the view up.
    unit.bannerShown = true;
    // A banner that is already loaded appears at once, and no callback is posted for it. In the
    // other case Load ignores the call if a load is already running.
    if (unit.state == AdUnitState::Ready)
        ShowBannerView(adUnitId, unit);
    else
        Load(adUnitId, AdFormat::Banner);
}

// Clearing the flag also stops the refresh countdown and keeps a running load from bringing the
// banner back. The view is switched off but not destroyed, so showing it again reuses it.
void AdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it == units_.end()) return;
    it->second.bannerShown = false;
    if (GameObject* view = it->second.bannerView.Get()) view->SetActive(false);
}

// Reports the view, not the request: after the first ShowBanner this stays false until the load
// succeeds.
bool AdNetwork::IsBannerShown(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    if (!unit) return false;
    GameObject* view = unit->bannerView.Get();
    return view && view->activeSelf();
}

// The view is created on first use and again if its reference no longer finds an object. Every
// call moves on to the next title, which is how a refreshed banner visibly changes.
void AdNetwork::ShowBannerView(const std::string&, Unit& unit) {
    GameObject* view = unit.bannerView.Get();
    if (!view) {
        view = &engine_.scene().CreateObject("HouseAdBanner");
        view->AddComponent<HouseAdBanner>();
        unit.bannerView = view->Ref();
    }
    view->SetActive(true);
    view->GetComponent<HouseAdBanner>()->SetTitle(NextTitle());
}

// Depends on the unit's format alone, so layout code can reserve the strip before anything has
// loaded.
float AdNetwork::GetBannerHeight(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    return unit && unit->format == AdFormat::Banner ? kHouseBannerHeight : 0.0f;
}

int AdNetwork::LoadRequestCount(const std::string& adUnitId) const {
    const Unit* unit = FindUnit(adUnitId);
    return unit ? unit->loadRequests : 0;
}

std::vector<AdUnitStatus> AdNetwork::Units() const {
    std::vector<AdUnitStatus> out;
    out.reserve(units_.size());
    for (const auto& [id, unit] : units_) out.push_back({id, unit.format, unit.state, unit.lastError});
    return out;
}

// The screen receives a function instead of a list, so each call it makes returns the current
// states. That function captures the network, which is why the destructor removes the screen.
void AdNetwork::ShowMediationDebugger() {
    if (debugger_.IsAlive()) return;
    GameObject& screen = engine_.scene().CreateObject("MediationDebugger", nullptr, [&](GameObject& object) {
        object.AddComponent<MediationDebugger>([this] { return Units(); });
    });
    debugger_ = screen.Ref();
}

}  // namespace ps
