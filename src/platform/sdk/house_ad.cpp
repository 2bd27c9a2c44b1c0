#include "platform/sdk/house_ad.h"

#include <cmath>

#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/sdk/house_ad_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ps {
namespace layout = house_ad_layout;

namespace {
constexpr Color kHouseBackdrop{0.06f, 0.07f, 0.12f, 0.96f};
constexpr Color kPanel{0.16f, 0.2f, 0.36f, 1};
constexpr Color kAccent{0.2f, 0.55f, 1, 1};
constexpr Color kReward{1, 0.78f, 0.2f, 1};
constexpr Color kClose{0.85f, 0.2f, 0.25f, 1};
}  // namespace

void HouseAd::Awake() {
    GameObject& root = gameObject();
    layout::MakeCanvas(root, kHouseAdSortingOrder);
    const bool rewarded = def_.format == AdFormat::Rewarded;

    // The backdrop takes every press, so nothing underneath reacts while the advertisement runs.
    ui::Image& backdrop = layout::AddImage(root, "Backdrop", layout::kFill, kHouseBackdrop);
    GameObject& back = backdrop.gameObject();
    layout::AddText(back, "Tag",
                    {.anchorMin = {0, 1},
                     .anchorMax = {0, 1},
                     .pivot = {0, 1},
                     .anchoredPosition = {40, -40},
                     .sizeDelta = {200, 60}},
                    {"common.ad"}, 44, ui::TextAlignment::MiddleLeft);
    ui::Image& panel =
        layout::AddImage(back, "Panel", {.anchoredPosition = {0, 120}, .sizeDelta = {900, 900}}, kPanel);
    panel.SetShape(ui::ImageShape::RoundedRect);
    panel.SetCornerRadius(48);
    layout::AddText(panel.gameObject(), "Title", {.anchoredPosition = {0, 200}, .sizeDelta = {840, 300}},
                    {def_.title}, 72);
    layout::AddText(panel.gameObject(), "Pitch", {.anchoredPosition = {0, -120}, .sizeDelta = {840, 120}},
                    {rewarded ? "ad.pitch_rewarded" : "ad.pitch"}, 44);

    ui::Image& track = layout::AddImage(
        back, "Track", {.anchoredPosition = {0, -520}, .sizeDelta = {900, 36}}, Color{1, 1, 1, 0.15f});
    progress_ =
        &layout::AddImage(track.gameObject(), "Progress", layout::kFill, rewarded ? kReward : kAccent);
    progress_->SetFillMethod(ui::FillMethod::Horizontal);
    progress_->SetFillAmount(0);
    countdown_ =
        &layout::AddText(back, "Countdown", {.anchoredPosition = {0, -640}, .sizeDelta = {900, 120}}, {}, 64);

    closeButton_ = &layout::AddButton(back, "Close",
                                      {.anchorMin = {1, 1},
                                       .anchorMax = {1, 1},
                                       .pivot = {1, 1},
                                       .anchoredPosition = {-40, -40},
                                       .sizeDelta = {120, 120}},
                                      {}, kClose);
    closeButton_->gameObject().GetComponentInChildren<ui::Text>()->SetText("\u00D7");  // a cross
    closeButton_->onClick.Add([this] { Close(); });
    // An interstitial offers its close button only once the countdown is over.
    closeButton_->gameObject().SetActive(rewarded);
    RefreshCountdown();
}

void HouseAd::Update() {
    if (closed_) return;
    // Unscaled time keeps the countdown running even when the game's time scale is 0.
    elapsed_ += time().unscaledDeltaTime;
    if (!watched_ && elapsed_ >= def_.durationSeconds) {
        // Set before the callback, so onWatched runs once and sees watched() as true.
        watched_ = true;
        closeButton_->gameObject().SetActive(true);
        if (def_.onWatched) def_.onWatched();
    }
    RefreshCountdown();
    // Tested after the watched check, so with both times at 5 seconds onWatched comes first and
    // onClosed gets true. With a 3 second automatic close and a 5 second countdown it gets false,
    // even for an interstitial, since this path skips the test in Close.
    if (def_.autoCloseSeconds && elapsed_ >= *def_.autoCloseSeconds) Finish(watched_);
}

bool HouseAd::Close() {
    if (closed_) return false;
    if (def_.format != AdFormat::Rewarded && !watched_) return false;
    // A rewarded advertisement closed 2 seconds into 5 reports false here, so the owner can tell
    // it from one watched to the end.
    Finish(watched_);
    return true;
}

bool HouseAd::closeButtonShown() const {
    return closeButton_ && closeButton_->gameObject().activeSelf();
}

const std::string& HouseAd::countdownText() const {
    // Static, so the returned reference stays valid when there is no label yet.
    static const std::string empty;
    return countdown_ ? countdown_->text() : empty;
}

void HouseAd::RefreshCountdown() {
    const float left = def_.durationSeconds - elapsed_;
    const int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    const float share = def_.durationSeconds > 0 ? elapsed_ / def_.durationSeconds : 1.0f;
    progress_->SetFillAmount(share);
    if (seconds == shownSeconds_) return;  // the text only changes once a second
    shownSeconds_ = seconds;
    if (def_.format == AdFormat::Rewarded)
        ui::Localize(*countdown_, seconds > 0 ? ui::TextKey{"ad.reward_in", {i18n::Arg("count", seconds)}}
                                              : ui::TextKey{"ad.reward_earned"});
    else
        countdown_->SetText(seconds > 0 ? std::to_string(seconds) : "");
}

void HouseAd::Finish(bool watched) {
    // Set before the callback, so a Close() made from inside onClosed returns false instead of
    // finishing twice.
    closed_ = true;
    scene().Destroy(gameObject());
    if (def_.onClosed) def_.onClosed(watched);
}

}  // namespace ps
