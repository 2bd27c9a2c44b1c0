#include "castle/money_ui_in_castle.h"

#include <string>

#include "castle/castle_floor.h"
#include "castle/fill_bar.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/text_label.h"

namespace ps {

void MoneyUIInCastle::Awake() {
    if (Transform* above = transform().parent())
        parent = above->gameObject().GetComponentInParent<CastleFloor>();
}

void MoneyUIInCastle::OnDisable() {
    StorePayIn();
}

void MoneyUIInCastle::StorePayIn() {
    payInSinceStore = 0;
    if (payInOwed <= 0) return;
    const int32_t owed = payInOwed;
    payInOwed = 0;
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !parent) return;  // torn down: neither side has moved
    const GameDataManager::SaveGroup together = data->SaveTogether();
    parent->ColletGold(owed);
    data->SubGold(owed);
}

void MoneyUIInCastle::OnEnable() {
    if (processWatchAds) processWatchAds->SetFillAmount(0);
    // A routine cut off midway never clears this flag itself, and left set it would make
    // UnlockFloorProcessing ignore further calls.
    isProcessing = false;
    routine = {};
}

void MoneyUIInCastle::ShowContentByType(bool ads) {
    hasAds = ads;
    if (ads)
        ShowAdsContent();
    else if (goldContent)
        goldContent->SetActive(true);
}

void MoneyUIInCastle::ShowAdsContent() {
    if (adsContent) adsContent->SetActive(true);
}
void MoneyUIInCastle::HideAdsContent() {
    if (adsContent) adsContent->SetActive(false);
}
void MoneyUIInCastle::HideGoldContent() {
    if (goldContent) goldContent->SetActive(false);
}

void MoneyUIInCastle::SetValue(int32_t value) {
    gold = value;
    if (textValue) textValue->SetText(std::to_string(value));
}

void MoneyUIInCastle::SetProcessBar(int32_t value) {
    hasGold = value;
    if (processCollectGold && gold != 0)
        processCollectGold->SetFillAmount(static_cast<float>(value) / static_cast<float>(gold));
}

void MoneyUIInCastle::StopBar() {
    StorePayIn();
    if (routine) StopRoutine(routine);
    routine = {};
}

void MoneyUIInCastle::UnlockFloorProcessing(std::function<void()> onFull) {
    if (isProcessing) return;
    callback = std::move(onFull);
    StopBar();
    routine = StartRoutine(Rising());
}

void MoneyUIInCastle::StopUnlockFloorProcessing() {
    // Gold handed over in earlier frames stays with the floor; only the remaining rise is dropped.
    StopBar();
    routine = StartRoutine(Falling());
}

Routine MoneyUIInCastle::Falling() {
    isProcessing = true;
    if (FillBar* bar = Bar()) {
        while (bar->fillAmount() > 0) {
            bar->SetFillAmount(bar->fillAmount() - time().deltaTime);
            co_await NextFrame();
        }
    }
    isProcessing = false;
}

Routine MoneyUIInCastle::Rising() {
    isProcessing = true;
    FillBar* bar = Bar();
    GameDataManager* data = GameDataManager::Instance();
    const int32_t playerGold = data ? data->PlayerGold() : 0;
    float max = 1;
    int32_t paid = 0;
    if (!hasAds && gold != 0)
        max = static_cast<float>(int64_t{playerGold} + hasGold) / static_cast<float>(gold);
    while (bar && bar->fillAmount() < max) {
        const float dt = time().deltaTime;
        bar->SetFillAmount(bar->fillAmount() + dt);
        if (!hasAds && max > 0) {
            // Never more than the gold the player had when the rise began.
            int32_t g = static_cast<int32_t>(dt * static_cast<float>(playerGold) / max);
            if (g > playerGold - paid) g = playerGold - paid;
            if (g > 0) {
                paid += g;
                payInOwed += g;
            }
            payInSinceStore += dt;
            if (payInSinceStore >= kPayInSaveSeconds) StorePayIn();
        }
        if (bar->fillAmount() >= 1 && max > 1) break;  // a full bar cannot rise further
        co_await NextFrame();
    }
    if (max != 1) {
        if (paid < playerGold) payInOwed += playerGold - paid;
        StorePayIn();
    } else {
        HideGoldContent();
        if (callback) callback();
    }
    isProcessing = false;
    routine = {};
}

}  // namespace ps
