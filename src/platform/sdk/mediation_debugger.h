#pragma once
// The ad network's debugging screen: one row per ad unit with its format, state and last error,
// refreshed twice a second, and a close button. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/sdk/ad_network.h"

namespace ps {

namespace ui {
class Text;
}

/// Canvas order of the debugger (above the advertisements it inspects).
inline constexpr int kMediationDebuggerSortingOrder = 31000;

class MediationDebugger : public Component {
  public:
    using UnitSource = std::function<std::vector<AdUnitStatus>()>;
    explicit MediationDebugger(UnitSource source) : source_(std::move(source)) {}

    void Awake() override;
    void Update() override;
    /// Closes the screen (the close button does this).
    void Close();

    /// The listing as shown, one line per unit: "<format>  <unit id>  <state>[  <last error>]".
    const std::string& listing() const;
    /// Rebuilds the listing now.
    void Refresh();

  private:
    UnitSource source_;
    ui::Text* list_ = nullptr;
    float sinceRefresh_ = 0;
};

/// One line of the listing.
std::string MediationDebuggerLine(const AdUnitStatus& unit);

}  // namespace ps
