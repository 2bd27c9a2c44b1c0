#include "castle/castle_floor.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "battle/session/hero_session.h"
#include "castle/castle_controller.h"
#include "castle/castle_screen.h"
#include "castle/drag_character_dance_controller.h"
#include "castle/gold_burst.h"
#include "castle/money_ui_in_castle.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/services/device.h"
#include "screens/ui_manager.h"

namespace ps {

using Data::Config::FloorType;

void CastleFloor::Initialized(CastleController* castle,
                              const Data::Config::CastleFloorConfigData* floorConfig,
                              CastleFloorData* floorData) {
    parent = castle;
    config = floorConfig;
    data = floorData;
    // The three pointers are stored before this test, but lock, decor and price keep the state the
    // template gave them.
    if (!config || !data || config->floorType == FloorType::None) return;
    if (lockImage) lockImage->SetActive(data->isLock);
    if (decor) decor->SetActive(!data->isLock);
    if (!data->isLock) {
        if (moneyUI) moneyUI->gameObject().SetActive(false);
        return;
    }
    if (!moneyUI) return;
    moneyUI->gameObject().SetActive(true);
    moneyUI->ShowContentByType(config->floorType == FloorType::Ads);
    if (config->floorType == FloorType::Gold) {
        moneyUI->SetValue(config->amount);
        moneyUI->SetProcessBar(data->value);
    }
}

// The whole Id must be a number: "7" gives 7, while "7a", an empty Id or one too large for an int
// gives -1.
int CastleFloor::FloorNumber() const {
    if (!config) return -1;
    int number = -1;
    const std::string& id = config->Id;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
    return error == std::errc() && end == id.data() + id.size() ? number : -1;
}

int CastleFloor::CollectFemale() const {
    int count = 0;
    for (DragCharacterDanceController* figure : GetComponentsInChildren<DragCharacterDanceController>())
        if (figure->person == Person::Women) ++count;
    return count;
}

// A floor is productive with at least one ally on it; more allies do not change the result. Two
// standing collectors and no ally give an empty list, two collectors and three allies give both
// collectors. Falling collectors are left out.
std::vector<DragCharacterDanceController*> CastleFloor::CollectBlackMan() const {
    std::vector<DragCharacterDanceController*> standing;
    int allies = 0;
    for (DragCharacterDanceController* figure : GetComponentsInChildren<DragCharacterDanceController>()) {
        if (figure->person == Person::Women) ++allies;
        if (figure->person == Person::BlackMan && !figure->isFalling) standing.push_back(figure);
    }
    if (allies == 0) standing.clear();
    return standing;
}

void CastleFloor::CheckConditionsToCollectGold() {
    const std::vector<DragCharacterDanceController*> collectors = CollectBlackMan();
    if (collectors.empty()) return;
    for (DragCharacterDanceController* collector : collectors) collector->ShowGoldIcon();
    if (parent) {
        parent->DetectTowerHasGold(FloorNumber());
        // One gold for each standing collector.
        parent->goldCollect += static_cast<int32_t>(collectors.size());
    }
}

void CastleFloor::ColletGold(int32_t gold) {
    if (data)
        data->value =
            static_cast<int32_t>(std::clamp<int64_t>(int64_t{data->value} + gold, INT32_MIN, INT32_MAX));
    if (CastleScreen* screen = CastleScreen::Instance()) screen->SaveData();
}

void CastleFloor::CheckUnlockFloor() {
    if (!data || !data->isLock || !config) return;
    GameDataManager* gameData = GameDataManager::Instance();
    const int64_t playerGold = gameData ? gameData->PlayerGold() : 0;
    if (config->floorType == FloorType::Gold && playerGold + data->value >= config->amount) {
        if (moneyUI) moneyUI->HideGoldContent();
        if (!gameData) {
            OnProcessBarFinished();
            return;
        }
        const GameDataManager::SaveGroup together = gameData->SaveTogether();  // the gold with the floor
        const int64_t owed = std::max<int64_t>(0, int64_t{config->amount} - data->value);
        gameData->SubGold(static_cast<int32_t>(std::min<int64_t>(owed, INT32_MAX)));
        OnProcessBarFinished();
        return;
    }
    if (moneyUI) moneyUI->UnlockFloorProcessing([this] { OnProcessBarFinished(); });
}

void CastleFloor::StopUnlockFloor() {
    if (data && data->isLock && moneyUI) moneyUI->StopUnlockFloorProcessing();
}

void CastleFloor::OnProcessBarFinished() {
    if (!config || config->floorType != FloorType::Ads) {
        if (HeroSession* session = SessionOf(engine())) session->Vibrate(kUnlockVibrateMilliseconds);
        Unlocked();
        return;
    }
    if (!Device::IsNetworkReachable()) {
        if (moneyUI) moneyUI->ShowAdsContent();
        if (UIManager* ui = UIManager::Instance()) ui->ShowNoAdsPanel();
        return;
    }
    EconomyAds* ads = ps::Current<EconomyAds>();
    auto granted = [self = gameObject().Ref(), this] {
        if (!self.IsAlive()) return;
        if (moneyUI) moneyUI->HideAdsContent();
        Unlocked();
    };
    if (!ads) {
        granted();  // no ad policy in this build: nothing to watch
        return;
    }
    ads->ShowRewardedAds("CastleUnlockFloor", granted, {}, "", true);
}

void CastleFloor::Unlocked() {
    if (decor) decor->SetActive(true);
    if (goldBurst) goldBurst->Play();
    // Cleared before SaveData below, so the save is made with the floor already open.
    if (data) data->isLock = false;
    if (lockImage) lockImage->SetActive(false);
    if (moneyUI) moneyUI->gameObject().SetActive(false);
    if (CastleScreen* screen = CastleScreen::Instance()) {
        screen->CheckFirstCastleUnlock();
        screen->SaveData();
    }
}

}  // namespace ps
