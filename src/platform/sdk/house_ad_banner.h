#pragma once
// The banner strip of the local ad network, drawn at the bottom centre of the screen under the
// full-screen advertisements. Main thread only.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace ps {

namespace ui {
class Text;
}

/// Canvas order of the banner (above the game's screens, below a full-screen advertisement).
inline constexpr int kHouseBannerSortingOrder = 29000;
/// Height of the banner strip, reference pixels.
inline constexpr float kHouseBannerHeight = 150;

class HouseAdBanner : public Component {
  public:
    void Awake() override;
    /// Shows the advertised thing on the strip.
    void SetTitle(std::string_view title);
    const std::string& title() const;

  private:
    ui::Text* title_ = nullptr;
};

}  // namespace ps
