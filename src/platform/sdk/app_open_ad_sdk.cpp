#include "platform/sdk/app_open_ad_sdk.h"

#include <cctype>

#include "platform/base/random.h"
#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/sdk/ad_network_settings.h"
#include "platform/sdk/app_open_house_ad.h"
#include "platform/settings/settings.h"

namespace ps {
namespace {

const AppOpenAdConfig kAppOpenDefaults{};
constexpr const char* kUnitPrefix = "ca-app-pub-";
constexpr const char* kCurrency = "USD";
constexpr int64_t kValueMicros = 9000;  // $0.009 per showing

// What the advertisements advertise, in turn (string-table keys).
constexpr const char* kAppOpenTitles[] = {"ad.title_castle", "ad.title_bosses", "ad.title_skins",
                                          "ad.title_spin"};

// The length test comes first so the loop cannot index past the end. The cast matters because
// isdigit is undefined for negative char values.
bool AllDigits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

}  // namespace

AppOpenAdSdk::AppOpenAdSdk(Engine& engine, AppOpenAdConfig config, AdPlayMode mode)
    : engine_(engine), config_(config), mode_(mode) {
    engine_.AddSystem(FramePhase::BeforeUpdate, *this);
}

// Clearing the flag first makes tasks still queued do nothing. The view is destroyed without its
// Close, so an advertisement on screen at this point raises no closed event.
AppOpenAdSdk::~AppOpenAdSdk() {
    *alive_ = false;
    engine_.RemoveSystem(*this);
    if (GameObject* ad = showing_.Get()) engine_.scene().Destroy(*ad);
}

AppOpenAdConfig AppOpenAdSdk::ReadConfig(Settings& settings) {
    using namespace app_open_settings;
    ReadUnitId(settings);
    settings.RegisterDefault(kFill, kAppOpenDefaults.fill);
    settings.RegisterDefault(kLoadSeconds, kAppOpenDefaults.loadSeconds);
    settings.RegisterDefault(kLoadFailureRate, kAppOpenDefaults.loadFailureRate);
    settings.RegisterDefault(kDisplayFailureRate, kAppOpenDefaults.displayFailureRate);
    settings.RegisterDefault(kDurationSeconds, kAppOpenDefaults.durationSeconds);
    AppOpenAdConfig config;
    config.fill = ReadRate(settings, kFill, kAppOpenDefaults.fill);
    config.loadSeconds = ReadSeconds(settings, kLoadSeconds, kAppOpenDefaults.loadSeconds);
    config.loadFailureRate = ReadRate(settings, kLoadFailureRate, kAppOpenDefaults.loadFailureRate);
    config.displayFailureRate = ReadRate(settings, kDisplayFailureRate, kAppOpenDefaults.displayFailureRate);
    config.durationSeconds = ReadSeconds(settings, kDurationSeconds, kAppOpenDefaults.durationSeconds);
    return config;
}

std::string AppOpenAdSdk::ReadUnitId(Settings& settings) {
    // The build's own unit; a release build replaces it in its settings file.
    settings.RegisterDefault(app_open_settings::kUnitId, "ca-app-pub-4816352019847261/7302945168",
                             SettingVisibility::Secret);
    return settings.GetString(app_open_settings::kUnitId);
}

bool AppOpenAdSdk::IsWellFormedUnitId(const std::string& id) {
    const size_t prefix = std::char_traits<char>::length(kUnitPrefix);
    // The total is 11 + 16 + 1 + 10 = 38 characters, with the slash at index 27 and the last
    // digits from index 28. Testing the size first keeps those indexes in range.
    return id.size() == prefix + 16 + 1 + 10 && id.compare(0, prefix, kUnitPrefix) == 0 &&
           AllDigits(id, prefix, 16) && id[prefix + 16] == '/' && AllDigits(id, prefix + 17, 10);
}

// Wraps a task so that it runs only while this object lives. The weak pointer does not prolong the
// flag's life, which lets tasks capture `this`.
template <class F>
void AppOpenAdSdk::Post(F task) {
    engine_.mainThread().Post([alive = std::weak_ptr<bool>(alive_), task = std::move(task)]() mutable {
        if (auto token = alive.lock(); token && *token) task();
    });
}

bool AppOpenAdSdk::Chance(double probability) {
    if (probability <= 0) return false;
    if (probability >= 1) return true;
    // Dividing by 2^32 maps a 32-bit draw to 0 up to but not including 1; at probability 0.25,
    // draws below 1073741824 succeed. The limits 0 and 1 were settled above without using a draw.
    return Random::Shared().NextUInt() / 4294967296.0 < probability;
}

void AppOpenAdSdk::Load(const std::string& adUnitId, ScreenOrientation, const AdRequest& request,
                        LoadCallback done) {
    ++loads_;
    if (!IsWellFormedUnitId(adUnitId)) {
        Post([done = std::move(done)] {
            if (done) done(nullptr, AppOpenAdError{"Invalid ad unit id"});
        });
        return;
    }
    pending_.push_back({adUnitId, request.firstVisit, config_.loadSeconds, std::move(done)});
}

void AppOpenAdSdk::Tick(Engine& engine, FramePhase) {
    if (pending_.empty()) return;
    const double dt = engine.time().unscaledDeltaTime;
    resolving_.clear();
    // With loadSeconds 1 and frames of 0.4 s, `left` goes 0.6, 0.2, -0.2 and the load resolves on
    // the third tick. Loads due in the same tick keep the order in which they were asked for.
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->left -= dt;
        if (it->left <= 0) {
            resolving_.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : resolving_) Resolve(load);
    resolving_.clear();
}

void AppOpenAdSdk::Resolve(PendingLoad& load) {
    std::optional<AppOpenAdError> error;
    if (Chance(config_.loadFailureRate))
        error = AppOpenAdError{"Internal error: the request failed"};
    else if (!Chance(config_.fill))
        error = AppOpenAdError{"No fill"};
    if (error) {
        Post([done = std::move(load.done), error = *error] {
            if (done) done(nullptr, error);
        });
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    auto ad = std::make_shared<AppOpenAd>(load.adUnitId, [this, alive](std::shared_ptr<AppOpenAd> shown) {
        if (!alive.expired()) Show(std::move(shown));
    });
    ad->firstVisit = load.firstVisit;
    Post([done = std::move(load.done), ad] {
        if (done) done(ad, std::nullopt);
    });
}

void AppOpenAdSdk::Show(std::shared_ptr<AppOpenAd> ad) {
    // The posted events hold the advertisement, so it lives until they have run.
    const auto fail = [this, &ad](std::string message) {
        Post([ad, message = std::move(message)] {
            ad->OnAdFullScreenContentFailed.Invoke(AppOpenAdError{message});
        });
    };
    if (ad->shown) return fail("The ad has already been shown");
    if (showing_.IsAlive()) return fail("Another app open ad is on screen");
    if (Chance(config_.displayFailureRate)) return fail("The ad failed to present");
    ad->shown = true;
    log::Info("app open ads: showing a house app open ad");
    AppOpenHouseAdDef def;
    def.title = kAppOpenTitles[titleIndex_++ % static_cast<int>(std::size(kAppOpenTitles))];
    def.firstVisit = ad->firstVisit;
    if (mode_ == AdPlayMode::AutoPlay) def.autoCloseSeconds = static_cast<float>(config_.durationSeconds);
    def.onClosed = [this, ad, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        showing_ = {};
        Post([ad] { ad->OnAdFullScreenContentClosed.Invoke(); });
    };
    GameObject& view = engine_.scene().CreateObject("AppOpenHouseAd", nullptr, [&](GameObject& object) {
        object.AddComponent<AppOpenHouseAd>(std::move(def));
    });
    showing_ = view.Ref();
    Post([ad] {
        ad->OnAdFullScreenContentOpened.Invoke();
        ad->OnAdImpressionRecorded.Invoke();
        ad->OnAdPaid.Invoke(AdValue{kCurrency, kValueMicros});
    });
}

AppOpenHouseAd* AppOpenAdSdk::showingAd() const {
    GameObject* view = showing_.Get();
    return view ? view->GetComponent<AppOpenHouseAd>() : nullptr;
}

}  // namespace ps
