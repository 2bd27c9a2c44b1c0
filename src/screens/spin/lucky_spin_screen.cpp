#include "screens/spin/lucky_spin_screen.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/i18n/strings.h"
#include "platform/i18n/text_arg.h"
#include "platform/ui/localized_text.h"
#include "screens/widgets/item_name.h"
#include "screens/widgets/number_texts.h"

#include "analytics/tracking_manager.h"
#include "battle/session/game_manager.h"
#include "data/game_data_manager.h"
#include "data/game_utilities.h"
#include "model/ad_placements.h"
#include "platform/core/scene.h"
#include "platform/time/local_clock.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/equipment_picture.h"

namespace ps {

bool LuckySpinScreen::FreeSpinAvailable(int64_t freeSpinTime) {
    return LocalClock::NowTicks() >= freeSpinTime;
}

void LuckySpinScreen::Awake() {
    gameData_ = GameDataManager::Instance();
    if (gameData_) {
        gameDataObject_ = gameData_->gameObject().Ref();
        onChangeFreeSpinTime_ = gameData_->onChangeFreeSpinTime.Subscribe([this] { Init(); });
    }
    if (i18n::Strings* strings = engine().container().TryResolve<i18n::Strings>()) {
        strings_ = strings;
        languageChanged_ = strings->onLanguageChanged.Subscribe([this] { shownSeconds_ = -1; });
    }
    Init();
}

void LuckySpinScreen::OnEnable() {
    Init();
}

void LuckySpinScreen::OnDestroy() {
    onChangeFreeSpinTime_.Reset();
}

void LuckySpinScreen::ShowCountdown(bool counting) {
    if (GameObject* timer = freeSpinTimer.Get()) timer->SetActive(counting);
    if (freeSpinButton) freeSpinButton->gameObject().SetActive(!counting);
}

void LuckySpinScreen::Init() {
    if (!gameDataObject_.IsAlive()) return;
    timeEnd_ = gameData_->FreeSpinTime();
    // No real count is negative, so the next Update with time left writes the label even if the
    // seconds are unchanged.
    shownSeconds_ = -1;
    ShowCountdown(!FreeSpinAvailable(timeEnd_));
    if (TrackingManager* tracking = scene().FindObjectOfType<TrackingManager>())
        tracking->LogAdPromote.Invoke(AdPlacements::LuckySpin, TrackingManager::SessionText(),
                                      GameManager::CurrentLevel());
}

void LuckySpinScreen::Update() {
    const int64_t now = LocalClock::NowTicks();
    if (now < timeEnd_) {
        const int64_t left = timeEnd_ - now;
        const int64_t seconds = left / LocalClock::kTicksPerSecond;
        if (lbTime && seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            lbTime->SetText(DurationText(strings_, left));
        }
        return;
    }
    if (GameObject* timer = freeSpinTimer.Get(); timer && timer->activeSelf()) ShowCountdown(false);
}

void LuckySpinScreen::ShowFreeSpinTaken(int64_t nextFreeSpin) {
    timeEnd_ = nextFreeSpin;
    shownSeconds_ = -1;
    ShowCountdown(!FreeSpinAvailable(timeEnd_));
}

namespace {

void SetSpinPartActive(const ObjectRef& object, bool value) {
    if (GameObject* target = object.Get()) target->SetActive(value);
}

}  // namespace

void LuckySpinScreen::ShowClaimGold(int32_t gold) {
    SetSpinPartActive(claimRewardScreen, true);
    SetSpinPartActive(skinPrize, false);
    SetSpinPartActive(goldPrize, true);
    if (labelTitle) ps::ui::Localize(*labelTitle, kGoldTitle);
    if (labelGold) ps::ui::Localize(*labelGold, "celebrate.gold", {i18n::Arg("amount", gold)});
}

void LuckySpinScreen::ShowClaimRewardScreen(const std::string& skinName, ps::Color skinColor) {
    SetSpinPartActive(claimRewardScreen, true);
    SetSpinPartActive(goldPrize, false);
    SetSpinPartActive(skinPrize, true);
    if (labelTitle) ps::ui::Localize(*labelTitle, kSkinTitle);
    if (labelSkinName) {
        ps::ui::Localize(*labelSkinName, ItemName(EquipmentKind::Skin, skinName));
        labelSkinName->SetColor(skinColor);
    }
    if (skinIcon) skinIcon->SetColor(skinColor);
    if (skinPicture) skinPicture->SetItem(skinName, EquipmentKind::Skin);
}

}  // namespace ps
