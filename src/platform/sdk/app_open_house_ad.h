#pragma once
// The full-screen house advertisement of the app-open stand-in: a welcome-back card over the game
// with a "Continue to app" button that closes it at any time. With an auto-close time it goes by
// itself (headless runs, tests). Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/component.h"

namespace ps {

namespace ui {
class Button;
}

/// Canvas order of the app-open advertisement (with the other full-screen advertisements).
inline constexpr int kAppOpenAdSortingOrder = 30000;

struct AppOpenHouseAdDef {
    std::string title;        // the advertised thing: a string-table key
    bool firstVisit = false;  // a first launch: a welcome that assumes no earlier visit
    std::optional<float>
        autoCloseSeconds;            // closes itself after this many real seconds; none: a person closes it
    std::function<void()> onClosed;  // the advertisement went away (called once)
};

class AppOpenHouseAd : public Component {
  public:
    explicit AppOpenHouseAd(AppOpenHouseAdDef def) : def_(std::move(def)) {}

    void Awake() override;
    void Update() override;
    /// Closes now, as the button does; false when already closed.
    bool Close();
    ui::Button* continueButton() const { return continueButton_; }

  private:
    AppOpenHouseAdDef def_;
    float elapsed_ = 0;
    bool closed_ = false;
    ui::Button* continueButton_ = nullptr;
};

}  // namespace ps
