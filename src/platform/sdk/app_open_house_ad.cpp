#include "platform/sdk/app_open_house_ad.h"

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ps {
namespace layout = house_ad_layout;

namespace {
constexpr Color kBackdrop{0.04f, 0.05f, 0.1f, 0.97f};
constexpr Color kCard{0.98f, 0.96f, 0.9f, 1};
constexpr Color kBanner{0.95f, 0.45f, 0.18f, 1};
constexpr Color kInk{0.12f, 0.14f, 0.22f, 1};
constexpr Color kTag{1, 0.8f, 0.2f, 1};
constexpr Color kContinue{0.2f, 0.55f, 1, 1};
}  // namespace

void AppOpenHouseAd::Awake() {
    GameObject& root = gameObject();
    layout::MakeCanvas(root, kAppOpenAdSortingOrder);
    // The backdrop takes every press, so nothing underneath reacts while the advertisement runs.
    GameObject& back = layout::AddImage(root, "Backdrop", layout::kFill, kBackdrop).gameObject();

    ui::Image& tag = layout::AddImage(back, "Tag",
                                      {.anchorMin = {0, 1},
                                       .anchorMax = {0, 1},
                                       .pivot = {0, 1},
                                       .anchoredPosition = {40, -40},
                                       .sizeDelta = {110, 70}},
                                      kTag);
    tag.SetShape(ui::ImageShape::RoundedRect);
    tag.SetCornerRadius(14);
    layout::AddText(tag.gameObject(), "Label", layout::kFill, {"common.ad"}, 44).SetColor(kInk);
    // A first launch is welcomed as one; every later one as a return.
    const bool first = def_.firstVisit;
    layout::AddText(back, "Welcome", {.anchoredPosition = {0, 640}, .sizeDelta = {1000, 110}},
                    {first ? "ad.welcome_first" : "ad.welcome"}, 72);

    ui::Image& card =
        layout::AddImage(back, "Card", {.anchoredPosition = {0, 60}, .sizeDelta = {900, 880}}, kCard);
    card.SetShape(ui::ImageShape::RoundedRect);
    card.SetCornerRadius(48);
    ui::Image& banner = layout::AddImage(card.gameObject(), "Banner",
                                         {.anchoredPosition = {0, 210}, .sizeDelta = {820, 380}}, kBanner);
    banner.SetShape(ui::ImageShape::RoundedRect);
    banner.SetCornerRadius(36);
    layout::AddText(banner.gameObject(), "Title", layout::kFill, {def_.title}, 64);
    layout::AddText(card.gameObject(), "Pitch1", {.anchoredPosition = {0, -90}, .sizeDelta = {820, 80}},
                    {first ? "ad.towers_first" : "ad.towers_waiting"}, 48)
        .SetColor(kInk);
    layout::AddText(card.gameObject(), "Pitch2", {.anchoredPosition = {0, -165}, .sizeDelta = {820, 80}},
                    {first ? "ad.jump_in" : "ad.jump_back"}, 40)
        .SetColor(kInk);
    layout::AddText(card.gameObject(), "Sponsor", {.anchoredPosition = {0, -350}, .sizeDelta = {820, 60}},
                    {"ad.sponsor"}, 36)
        .SetColor(Color{0.45f, 0.47f, 0.55f, 1});

    continueButton_ =
        &layout::AddButton(back, "Continue", {.anchoredPosition = {0, -620}, .sizeDelta = {760, 130}},
                           {"ad.continue"}, kContinue);
    continueButton_->onClick.Add([this] { Close(); });
}

void AppOpenHouseAd::Update() {
    if (closed_) return;
    // Unscaled time keeps the timer running while the game's time scale is 0. With a limit of 3
    // and frames of 0.5 s it closes on the sixth update; a limit of 0 closes on the first.
    elapsed_ += time().unscaledDeltaTime;
    if (def_.autoCloseSeconds && elapsed_ >= *def_.autoCloseSeconds) Close();
}

bool AppOpenHouseAd::Close() {
    if (closed_) return false;
    // Set before the callback runs, so a Close called from inside onClosed returns false instead
    // of reporting twice.
    closed_ = true;
    scene().Destroy(gameObject());
    if (def_.onClosed) def_.onClosed();
    return true;
}

}  // namespace ps
