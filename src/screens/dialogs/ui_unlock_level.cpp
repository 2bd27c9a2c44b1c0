#include "screens/dialogs/ui_unlock_level.h"

#include <string>

#include "analytics/tracking_manager.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/missing_gold_text.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

void SetDialogPartActive(const ps::ObjectRef& object, bool value) {
    if (ps::GameObject* target = object.Get()) target->SetActive(value);
}

}  // namespace

void UIUnlockLevel::Init(const Data::Config::GameMoney& cost, std::function<void(bool)> decide) {
    onUnlockLevelDecide = std::move(decide);
    cost_ = cost;
    if (missingText) missingText->gameObject().SetActive(false);
    using Data::Config::GameCurrencyType;
    switch (cost.Type) {
        case GameCurrencyType::RewardedAds:
            SetDialogPartActive(buttonUnlockWithAds, true);
            SetDialogPartActive(titleAds, true);
            SetDialogPartActive(buttonUnlockWithGold, false);
            SetDialogPartActive(titleGold, false);
            if (goldText) goldText->gameObject().SetActive(false);
            if (auto* tracking = scene().FindObjectOfType<TrackingManager>())
                tracking->LogAdPromote.Invoke(AdPlacements::UnlockLevel, TrackingManager::SessionText(),
                                              GameManager::CurrentLevel());
            break;
        case GameCurrencyType::Gold:
            SetDialogPartActive(buttonUnlockWithGold, true);
            SetDialogPartActive(titleGold, true);
            if (goldText) {
                goldText->gameObject().SetActive(true);
                goldText->SetText(std::to_string(cost.Amount));
            }
            SetDialogPartActive(buttonUnlockWithAds, false);
            SetDialogPartActive(titleAds, false);
            break;
        default:
            ps::log::Error("UIUnlockLevel: an unlock price of currency type " +
                           std::to_string(static_cast<int>(cost.Type)) + " is not implemented");
            break;
    }
}

void UIUnlockLevel::UnlockLevel() {
    const GameDataManager* data = GameDataManager::Instance();
    if (missingText && data && cost_.Type == Data::Config::GameCurrencyType::Gold &&
        data->PlayerGold() < cost_.Amount) {
        ps::ui::Localize(*missingText, MissingGoldText(cost_.Amount, data->PlayerGold()));
        missingText->gameObject().SetActive(true);
    }
    if (onUnlockLevelDecide) onUnlockLevelDecide(true);
}

void UIUnlockLevel::Close() {
    if (onClose) onClose();
}

void UIUnlockLevel::SkipLevel() {
    if (onUnlockLevelDecide) onUnlockLevelDecide(false);
}

void UIUnlockLevel::OnDisable() {
    onUnlockLevelDecide = nullptr;
}

UIUnlockLevel& BuildUnlockLevelDialog(ps::Transform& parent) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "UnlockLevel", screen_look::kPanelShade);
    UIUnlockLevel& dialog = root.AddComponent<UIUnlockLevel>();
    ps::GameObject& card = BuildCard(root, "Card", {900, 820});
    AddCaption(card, "Heading",
               {.anchorMin = {0, 1},
                .anchorMax = {1, 1},
                .pivot = {0.5f, 1},
                .anchoredPosition = {0, -60},
                .sizeDelta = {-80, 120}},
               {"unlock.title"}, 80, screen_look::kGold);
    const ps::ui::RectSpec title{.anchoredPosition = {0, 130}, .sizeDelta = {800, 90}};
    dialog.titleGold = AddCaption(card, "TitleGold", title, {"unlock.for_gold"}, 48).gameObject().Ref();
    dialog.titleAds = AddCaption(card, "TitleAds", title, {"unlock.for_video"}, 48).gameObject().Ref();
    // The price ends a little right of the centre, its coin after it; both hide with the price.
    constexpr float kCoin = 76, kPriceEnd = 34;
    dialog.goldText =
        &AddCaption(card, "GoldText", {.anchoredPosition = {kPriceEnd - 400, 30}, .sizeDelta = {800, 100}},
                    {}, 84, screen_look::kGold);
    dialog.goldText->SetAlignment(ps::ui::TextAlignment::MiddleRight);
    AddIcon(dialog.goldText->gameObject(), IconKind::Coin,
            {.anchorMin = {1, 0.5f},
             .anchorMax = {1, 0.5f},
             .anchoredPosition = {kCoin * 0.7f, 0},
             .sizeDelta = {kCoin, kCoin}});
    UIUnlockLevel* self = &dialog;
    const ps::ui::RectSpec unlock{.anchoredPosition = {0, -130}, .sizeDelta = {560, 150}};
    dialog.buttonUnlockWithGold = AddGameButton(card, "UnlockWithGold", unlock, {"unlock.unlock"},
                                                screen_look::kGreen, [self] { self->UnlockLevel(); })
                                      .gameObject()
                                      .Ref();
    AnimatedUIButton& withAds = AddGameButton(card, "UnlockWithAds", unlock, {"unlock.watch"},
                                              screen_look::kOrange, [self] { self->UnlockLevel(); });
    dialog.buttonUnlockWithAds = withAds.gameObject().Ref();
    dialog.missingText =
        &AddCaption(card, "MissingGold", {.anchoredPosition = {0, -235}, .sizeDelta = {800, 60}}, {}, 40,
                    ps::Color::Hex(0xff8a8a));
    dialog.missingText->gameObject().SetActive(false);
    AddGameButton(
        card, "Skip", {.anchoredPosition = {0, -320}, .sizeDelta = {400, 110}}, {"common.skip_level"},
        screen_look::kGrey, [self] { self->SkipLevel(); }, 46);
    AnimatedUIButton& close = AddGameButton(
        card, "Close",
        {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .anchoredPosition = {-70, -70}, .sizeDelta = {100, 100}},
        {}, screen_look::kGrey, [self] { self->Close(); });
    AddButtonIcon(close, IconKind::Close, screen_look::kGrey);
    root.SetActive(false);
    return dialog;
}

}  // namespace ps
