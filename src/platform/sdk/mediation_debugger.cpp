#include "platform/sdk/mediation_debugger.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ps {
namespace layout = house_ad_layout;

namespace {
constexpr float kRefreshSeconds = 0.5f;
}

std::string MediationDebuggerLine(const AdUnitStatus& unit) {
    std::string line(AdFormatName(unit.format));
    line += "  ";
    line += unit.adUnitId;
    line += "  ";
    line += AdUnitStateName(unit.state);
    // The error part is left out when empty, so a unit without one ends its line at the state
    // name.
    if (!unit.lastError.empty()) line += "  " + unit.lastError;
    return line;
}

void MediationDebugger::Awake() {
    GameObject& root = gameObject();
    layout::MakeCanvas(root, kMediationDebuggerSortingOrder);
    ui::Image& backdrop = layout::AddImage(root, "Backdrop", layout::kFill, Color{0.08f, 0.08f, 0.1f, 0.97f});
    GameObject& back = backdrop.gameObject();
    layout::AddText(back, "Title",
                    {.anchorMin = {0, 1},
                     .anchorMax = {1, 1},
                     .pivot = {0.5f, 1},
                     .anchoredPosition = {0, -40},
                     .sizeDelta = {-80, 100}},
                    {}, 64)
        .SetText("Mediation Debugger");  // the network's own testers' tool speaks English
    list_ = &layout::AddText(back, "Units",
                             {.anchorMin = {0, 0},
                              .anchorMax = {1, 1},
                              .pivot = {0.5f, 1},
                              .anchoredPosition = {0, -180},
                              .sizeDelta = {-80, -360}},
                             {}, 40, ui::TextAlignment::UpperLeft);
    list_->SetWrap(false);  // one unit a line, as written
    list_->SetShrinkToFit(0);
    ui::Button& close = layout::AddButton(back, "Close",
                                          {.anchorMin = {0.5f, 0},
                                           .anchorMax = {0.5f, 0},
                                           .pivot = {0.5f, 0},
                                           .anchoredPosition = {0, 60},
                                           .sizeDelta = {400, 120}},
                                          {}, Color{0.85f, 0.2f, 0.25f, 1});
    close.gameObject().GetComponentInChildren<ui::Text>()->SetText("Close");
    close.onClick.Add([this] { Close(); });
    Refresh();
}

void MediationDebugger::Update() {
    // Unscaled time keeps the list current while the game is paused by its time scale.
    sinceRefresh_ += time().unscaledDeltaTime;
    if (sinceRefresh_ < kRefreshSeconds) return;
    sinceRefresh_ = 0;
    Refresh();
}

void MediationDebugger::Refresh() {
    std::string text;
    // Without a source the list is treated as empty, which gives the placeholder text.
    const std::vector<AdUnitStatus> units = source_ ? source_() : std::vector<AdUnitStatus>{};
    if (units.empty()) text = "No ad units yet";
    for (const AdUnitStatus& unit : units) {
        // Text is empty only before the first unit, so newlines fall between lines and none
        // trails.
        if (!text.empty()) text += '\n';
        text += MediationDebuggerLine(unit);
    }
    // Leaves the label untouched when nothing changed, which is the common case between two
    // refreshes.
    if (text != list_->text()) list_->SetText(std::move(text));
}

void MediationDebugger::Close() {
    scene().Destroy(gameObject());
}

const std::string& MediationDebugger::listing() const {
    // Valid only after Awake has created the label.
    return list_->text();
}

}  // namespace ps
