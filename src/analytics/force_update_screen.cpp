#include "analytics/force_update_screen.h"

#include "platform/core/scene.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ps {
namespace layout = house_ad_layout;

namespace {
// Almost opaque: 3 percent of the game still shines through.
constexpr Color kBackdrop{0.05f, 0.08f, 0.17f, 0.97f};
constexpr Color kPanel{0.13f, 0.2f, 0.4f, 1};
constexpr Color kPanelEdge{0.3f, 0.55f, 1, 1};
constexpr Color kBadge{1, 0.78f, 0.2f, 1};
// The same colour as the panel, so the shaft looks like a gap cut into the badge.
constexpr Color kBadgeArrow{0.13f, 0.2f, 0.4f, 1};
constexpr Color kButton{0.2f, 0.72f, 0.33f, 1};
constexpr Color kSoftText{0.8f, 0.86f, 1, 1};
}  // namespace

ForceUpdateScreen BuildForceUpdateScreen(Scene& scene, std::function<void()> onUpdate) {
    GameObject& root = scene.CreateObject("ForceUpdateScreen");
    layout::MakeCanvas(root, kForceUpdateSortingOrder);

    // The backdrop takes every press: nothing of the game below answers while the screen is up.
    GameObject& back = layout::AddImage(root, "Backdrop", layout::kFill, kBackdrop).gameObject();

    ui::Image& edge = layout::AddImage(back, "PanelEdge",
                                       {.anchoredPosition = {0, 40}, .sizeDelta = {912, 1112}}, kPanelEdge);
    edge.SetShape(ui::ImageShape::RoundedRect);
    edge.SetCornerRadius(62);
    ui::Image& panel =
        layout::AddImage(back, "Panel", {.anchoredPosition = {0, 40}, .sizeDelta = {900, 1100}}, kPanel);
    panel.SetShape(ui::ImageShape::RoundedRect);
    panel.SetCornerRadius(56);
    GameObject& body = panel.gameObject();

    // A round badge with an upward arrow made of a shaft and a head.
    ui::Image& badge =
        layout::AddImage(body, "Badge", {.anchoredPosition = {0, 300}, .sizeDelta = {300, 300}}, kBadge);
    badge.SetShape(ui::ImageShape::Circle);
    layout::AddImage(badge.gameObject(), "Shaft", {.anchoredPosition = {0, -35}, .sizeDelta = {56, 130}},
                     kBadgeArrow);
    layout::AddText(badge.gameObject(), "Head", {.anchoredPosition = {0, 40}, .sizeDelta = {240, 160}}, {},
                    150)
        .SetText("\u25B2");

    layout::AddText(body, "Title", {.anchoredPosition = {0, 60}, .sizeDelta = {840, 120}}, {"update.title"},
                    84);
    ui::Text& line1 = layout::AddText(
        body, "Message1", {.anchoredPosition = {0, -60}, .sizeDelta = {840, 70}}, {"update.message_new"}, 44);
    line1.SetColor(kSoftText);
    ui::Text& line2 =
        layout::AddText(body, "Message2", {.anchoredPosition = {0, -125}, .sizeDelta = {840, 70}},
                        {"update.message_keep"}, 44);
    line2.SetColor(kSoftText);

    ui::Button& button =
        layout::AddButton(body, "UpdateButton", {.anchoredPosition = {0, -330}, .sizeDelta = {600, 170}},
                          {"update.button"}, kButton);
    button.onClick.Add(std::move(onUpdate));

    root.SetActive(false);
    return {&root, &button};
}

}  // namespace ps
