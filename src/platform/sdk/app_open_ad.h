#pragma once
// One app-open advertisement handed out by the local app-open ad SDK (AppOpenAdSdk), with the five
// events of its showing. Every event is raised on the main thread in a frame after the cause.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/event.h"

namespace ps {

/// Why a load or a showing failed.
struct AppOpenAdError {
    std::string message;
    const std::string& GetMessage() const { return message; }
};

/// What one showing earned: a currency code and the amount in millionths of a unit.
struct AdValue {
    std::string CurrencyCode;
    int64_t Value = 0;
};

enum class ScreenOrientation { Portrait, Landscape };

/// A load request. The real service takes targeting here; the stand-in's house creative reads one
/// hint from it.
struct AdRequest {
    bool firstVisit =
        false;  ///< the person opens the app for the first time: say nothing of an earlier visit
};

/// Made by the SDK (always held by a shared_ptr).
class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
  public:
    Event<> OnAdFullScreenContentClosed;
    Event<AppOpenAdError> OnAdFullScreenContentFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdImpressionRecorded;
    Event<AdValue> OnAdPaid;

    /// `show` puts the advertisement on screen (given by the SDK).
    AppOpenAd(std::string adUnitId, std::function<void(std::shared_ptr<AppOpenAd>)> show)
        : unitId(std::move(adUnitId)), showAction(std::move(show)) {}
    AppOpenAd(const AppOpenAd&) = delete;
    AppOpenAd& operator=(const AppOpenAd&) = delete;

    /// Shows it once; a second showing fails with OnAdFullScreenContentFailed.
    void Show() {
        if (showAction) showAction(shared_from_this());
    }
    const std::string& adUnitId() const { return unitId; }
    /// Set by the SDK once the advertisement went on screen.
    bool shown = false;
    /// Loaded for a first visit (AdRequest::firstVisit).
    bool firstVisit = false;

  private:
    std::string unitId;
    std::function<void(std::shared_ptr<AppOpenAd>)> showAction;
};

}  // namespace ps
