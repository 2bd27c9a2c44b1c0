#include "screens/dialogs/no_ads_panel.h"

#include "platform/core/scene.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace layout = ps::house_ad_layout;
using ps::ui::RectSpec;

namespace {

constexpr ps::Color kDim{0, 0, 0, 0.55f};
constexpr ps::Color kButton{0.20f, 0.55f, 0.95f, 1};

}  // namespace

void NoAdsPanel::Start() {
    if (closeButton) closeButton->onClick.Add([this] { Close(); });
}

void NoAdsPanel::Close() {
    gameObject().SetActive(false);
}

NoAdsPanel& BuildNoAdsPanel(ps::Scene& scene, ps::Transform* parent) {
    NoAdsPanel* panel = nullptr;
    scene.CreateObject("NoAdsPanel", parent, [&](ps::GameObject& root) {
        ps::ui::EnsureRectTransform(root);  // before the children, so they lay out inside it
        layout::MakeCanvas(root, kNoAdsPanelSortingOrder);
        ps::GameObject& dim = layout::AddImage(root, "Dim", layout::kFill, kDim).gameObject();
        ps::GameObject& body = BuildCard(dim, "Card", {860, 560});
        layout::AddText(body, "Title",
                        RectSpec{.anchorMin = {0, 1},
                                 .anchorMax = {1, 1},
                                 .pivot = {0.5f, 1},
                                 .anchoredPosition = {0, -50},
                                 .sizeDelta = {-80, 110}},
                        {"no_ads.title"}, 64);
        layout::AddText(body, "Message",
                        RectSpec{.anchorMin = {0, 0.5f},
                                 .anchorMax = {1, 0.5f},
                                 .anchoredPosition = {0, 20},
                                 .sizeDelta = {-80, 90}},
                        {"no_ads.message"}, 42);
        ps::ui::Button& close = layout::AddButton(body, "Close",
                                                  RectSpec{.anchorMin = {0.5f, 0},
                                                           .anchorMax = {0.5f, 0},
                                                           .pivot = {0.5f, 0},
                                                           .anchoredPosition = {0, 50},
                                                           .sizeDelta = {360, 130}},
                                                  {"common.ok"}, kButton);
        panel = &root.AddComponent<NoAdsPanel>();
        panel->closeButton = &close;
    });
    panel->gameObject().SetActive(false);
    return *panel;
}

}  // namespace ps
