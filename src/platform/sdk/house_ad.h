#pragma once
// The full-screen house advertisement the local ad network shows: a title, a countdown and a close
// button on a canvas above everything else. An interstitial offers its close button once the
// countdown ends; a rewarded one can be closed at any time but earns only when watched to the end.
// With an auto-close time it plays out by itself (headless runs, tests). Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/sdk/ad_network_types.h"

namespace ps {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

/// Canvas order of the full-screen advertisement (above every screen of the game).
inline constexpr int kHouseAdSortingOrder = 30000;

struct HouseAdDef {
    AdFormat format = AdFormat::Interstitial;  // Interstitial or Rewarded
    std::string title;                         // the advertised thing: a string-table key
    float durationSeconds = 5;                 // real seconds of the countdown
    std::optional<float>
        autoCloseSeconds;             // closes itself after this many real seconds; none: a person closes it
    std::function<void()> onWatched;  // the countdown ran out (called once)
    std::function<void(bool watched)> onClosed;  // the advertisement went away (called once)
};

class HouseAd : public Component {
  public:
    explicit HouseAd(HouseAdDef def) : def_(std::move(def)) {}

    /// Builds the overlay under its own object (which becomes full screen).
    void Awake() override;
    /// Runs the countdown on real time.
    void Update() override;

    /// Closes now, as the close button does (refused for an interstitial still counting down).
    /// Returns whether it closed.
    bool Close();

    float elapsedSeconds() const { return elapsed_; }
    bool watched() const { return watched_; }
    bool closeButtonShown() const;
    /// The countdown text as shown ("5", "Reward in 3 seconds", ...).
    const std::string& countdownText() const;
    ui::Button* closeButton() const { return closeButton_; }

  private:
    void RefreshCountdown();
    void Finish(bool watched);

    HouseAdDef def_;
    float elapsed_ = 0;
    bool watched_ = false;
    bool closed_ = false;
    int shownSeconds_ = -1;
    ui::Text* countdown_ = nullptr;
    ui::Image* progress_ = nullptr;
    ui::Button* closeButton_ = nullptr;
};

}  // namespace ps
