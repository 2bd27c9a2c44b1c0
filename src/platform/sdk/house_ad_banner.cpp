#include "platform/sdk/house_ad_banner.h"

#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ps {
namespace layout = house_ad_layout;

void HouseAdBanner::Awake() {
    GameObject& root = gameObject();
    layout::MakeCanvas(root, kHouseBannerSortingOrder);
    ui::Image& strip = layout::AddImage(
        root, "Strip",
        {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .sizeDelta = {0, kHouseBannerHeight}},
        Color{0.1f, 0.12f, 0.2f, 1});
    layout::AddText(strip.gameObject(), "Tag",
                    {.anchorMin = {0, 0.5f},
                     .anchorMax = {0, 0.5f},
                     .pivot = {0, 0.5f},
                     .anchoredPosition = {24, 0},
                     .sizeDelta = {100, 60}},
                    {"common.ad"}, 36, ui::TextAlignment::MiddleLeft);
    title_ = &layout::AddText(strip.gameObject(), "Title", layout::kFill, {}, 48);
}

void HouseAdBanner::SetTitle(std::string_view title) {
    ui::Localize(*title_, std::string(title));
}

const std::string& HouseAdBanner::title() const {
    return title_->text();
}

}  // namespace ps
