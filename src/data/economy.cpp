// The economy side of the data service: balances, rewards, levels reached and unlocked, shop
// purchases. Every change is saved at once; advertisement prices go through the trigger policy.
#include <algorithm>
#include <cctype>
#include <limits>
#include <stdexcept>

#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "platform/log/log.h"

namespace ps {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

namespace {

/// a + b (or a × b) held within the signed 32-bit range instead of wrapping.
int32_t Saturate(int64_t value) {
    // Callers must do the arithmetic in 64 bits before passing it in: 2147483000 + 1000 arrives as
    // 2147484000 and becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsBlank(const std::string& text) {
    // Empty text counts as blank too. The unsigned char parameter matters because isspace is
    // undefined for negative character values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::out_of_range CurrencyOutOfRange(const char* operation, GameCurrencyType type) {
    return std::out_of_range(std::string(operation) + ": currency " +
                             std::to_string(static_cast<int32_t>(type)) + " is out of range");
}

void Run(const std::function<void()>& step) {
    if (step) step();
}

EconomyAds* AdsOrWarn(const char* what) {
    EconomyAds* ads = ps::Current<EconomyAds>();
    // Null is returned after the warning, and each caller decides whether its flow goes on without
    // an advertisement.
    if (!ads) ps::log::Warning(std::string("No ad trigger policy in the scene for ") + what);
    return ads;
}

}  // namespace

// Wraps a step that may run much later, such as after an advertisement. It holds a reference to
// the game object and checks it first, so a late call does nothing once the object is gone instead
// of using a dangling this. The step itself must not be empty, as it is called without the check
// that Run makes.
std::function<void()> GameDataManager::WhileAlive(std::function<void()> step) {
    return [object = gameObject().Ref(), step = std::move(step)] {
        if (object.IsAlive()) step();
    };
}

void GameDataManager::AddGold(int32_t gold) {
    // A negative amount is a charge, which is how the purchases below use it. There is no floor at
    // zero here, so they compare the balance with the price first.
    playerData.Gold = Saturate(int64_t{playerData.Gold} + gold);
    onGoldChange.Invoke();
    SavePlayerData();
}

void GameDataManager::SubGold(int32_t gold) {
    // Stops at zero where AddGold would go negative: 30 minus 50 leaves 0.
    playerData.Gold = std::max(0, Saturate(int64_t{playerData.Gold} - gold));
    onGoldChange.Invoke();
    SavePlayerData();
}

void GameDataManager::AddDiamond(int32_t diamond) {
    // Raises no change event, unlike gold, so a display of diamonds has to be refreshed by other
    // means.
    playerData.Diamond = Saturate(int64_t{playerData.Diamond} + diamond);
    SavePlayerData();
}

void GameDataManager::AddRewards(const std::vector<GameMoney>& rewards, int32_t multiplier) {
    const SaveGroup together = SaveTogether();
    for (const GameMoney& reward : rewards) {
        const int32_t amount = Saturate(int64_t{multiplier} * reward.Amount);
        switch (reward.Type) {
            case GameCurrencyType::Diamond:
                AddDiamond(amount);
                break;
            case GameCurrencyType::Gold:
                AddGold(amount);
                break;
            default:
                throw CurrencyOutOfRange("AddRewards", reward.Type);
        }
    }
}

void GameDataManager::ReachLevel(int32_t level) {
    // Takes the level as given, even one lower than before, and saves it before the listeners run.
    playerData.level = level;
    SavePlayerData();
    onReachNewLevel.Invoke();
}

void GameDataManager::ReachNextLevel() {
    // At the largest integer the level stays the same, but the save and the event still happen.
    ReachLevel(playerData.level < std::numeric_limits<int32_t>::max() ? playerData.level + 1
                                                                      : playerData.level);
}

bool GameDataManager::IsLevelUnlocked(int32_t levelIndex) const {
    // The index is zero-based and is used directly on the level list below, so the check has to
    // come first.
    if (levelIndex < 0 || levelIndex >= GetAllLevel())
        throw std::out_of_range("IsLevelUnlocked: level " + std::to_string(levelIndex) +
                                " is outside the catalog");
    // Free levels count as unlocked without an entry in the saved list; UnlockLevel does not add
    // one for them either.
    if (gameData->Levels[static_cast<size_t>(levelIndex)].UnlockCost.Type == GameCurrencyType::Free)
        return true;
    const auto& unlocked = playerData.unlockedLevels;
    return std::find(unlocked.begin(), unlocked.end(), levelIndex) != unlocked.end();
}

void GameDataManager::RecordUnlockedLevel(int32_t level, const std::function<void()>& onUnlockSuccess) {
    auto& unlocked = playerData.unlockedLevels;
    // Keeps each level in the list once, even if two advertisement callbacks arrive for it. The
    // save comes before the callback, so the callback already sees the level as unlocked.
    if (std::find(unlocked.begin(), unlocked.end(), level) == unlocked.end()) unlocked.push_back(level);
    SavePlayerData();
    Run(onUnlockSuccess);
}

void GameDataManager::UnlockLevel(int32_t level, const std::function<void()>& onUnlockSuccess) {
    const auto& unlocked = playerData.unlockedLevels;
    if (std::find(unlocked.begin(), unlocked.end(), level) != unlocked.end()) {
        Run(onUnlockSuccess);
        return;
    }
    const Level* record = GetLevelData(level);
    if (!record)
        throw std::out_of_range("UnlockLevel: level " + std::to_string(level) + " is outside the catalog");
    const GameMoney cost = record->UnlockCost;
    switch (cost.Type) {
        case GameCurrencyType::Free:
            Run(onUnlockSuccess);
            return;
        case GameCurrencyType::Gold: {
            if (playerData.Gold < cost.Amount) return;
            const SaveGroup together = SaveTogether();  // the gold goes with the level it opens
            AddGold(Saturate(-int64_t{cost.Amount}));
            RecordUnlockedLevel(level, onUnlockSuccess);
            return;
        }
        case GameCurrencyType::Diamond: {
            if (playerData.Diamond < cost.Amount) return;
            const SaveGroup together = SaveTogether();
            AddDiamond(Saturate(-int64_t{cost.Amount}));
            RecordUnlockedLevel(level, onUnlockSuccess);
            return;
        }
        case GameCurrencyType::InterstitialAds: {
            auto unlock =
                WhileAlive([this, level, onUnlockSuccess] { RecordUnlockedLevel(level, onUnlockSuccess); });
            // Without a trigger policy no advertisement can be shown, and an interstitial never holds the
            // flow up.
            if (EconomyAds* ads = AdsOrWarn("a level unlock"))
                ads->ShowInterstitialAds(AdPlacements::UnlockLevel, std::move(unlock), false, "Continue");
            else
                unlock();
            return;
        }
        case GameCurrencyType::RewardedAds:
            if (EconomyAds* ads = AdsOrWarn("a level unlock"))
                ads->ShowRewardedAds(AdPlacements::UnlockLevel, WhileAlive([this, level, onUnlockSuccess] {
                                         RecordUnlockedLevel(level, onUnlockSuccess);
                                     }),
                                     {}, {}, false);
            return;
        default:
            throw CurrencyOutOfRange("UnlockLevel", cost.Type);
    }
}

void GameDataManager::UnlockSkin(const std::string& id, std::function<void()> onUnlockSuccess) {
    if (IsBlank(id)) return;
    // Unknown ids are ignored just like blank ones. The owned list is passed by reference, which
    // lets one shared method serve skins, armors and weapons.
    if (const auto* item = GetShopSkinItem(id))
        UnlockShopItem(id, item->Cost, item->Unlocked, playerData.SkinsOwned, AdPlacements::ShopSkin,
                       std::move(onUnlockSuccess));
}

void GameDataManager::UnlockArmor(const std::string& id, std::function<void()> onUnlockSuccess) {
    if (IsBlank(id)) return;
    if (const auto* item = GetShopArmorItem(id))
        UnlockShopItem(id, item->Cost, item->Unlocked, playerData.ArmorsOwned, AdPlacements::ShopArmor,
                       std::move(onUnlockSuccess));
}

void GameDataManager::UnlockWeapon(const std::string& id, std::function<void()> onUnlockSuccess) {
    if (IsBlank(id)) return;
    if (const auto* item = GetShopWeaponItem(id))
        UnlockShopItem(id, item->Cost, item->Unlocked, playerData.WeaponsOwned, AdPlacements::ShopWeapon,
                       std::move(onUnlockSuccess));
}

void GameDataManager::UnlockShopItem(const std::string& id, const GameMoney& cost, bool unlocked,
                                     std::vector<std::string>& owned, const char* adPlacement,
                                     std::function<void()> onUnlockSuccess) {
    // The price, the item and what the success step changes (equipping it) reach storage together.
    const SaveGroup together = SaveTogether();
    if (Contains(owned, id)) {
        Run(onUnlockSuccess);
        return;
    }
    auto grant = [this, &owned, id, onUnlockSuccess = std::move(onUnlockSuccess)] {
        if (!Contains(owned, id)) owned.push_back(id);
        SavePlayerData();
        Run(onUnlockSuccess);
    };
    if (unlocked) {
        grant();
        return;
    }
    BuyShopItem(adPlacement, id, cost, std::move(grant));
}

void GameDataManager::BuyShopItem(const std::string& adPlacement, const std::string& itemId,
                                  const GameMoney& cost, const std::function<void()>& onUnlockSuccess) {
    // The second half of an advertisement purchase: count it, report it, grant once the price is reached.
    auto countAd = WhileAlive([this, itemId, amount = cost.Amount, onUnlockSuccess] {
        const SaveGroup together = SaveTogether();  // the count with the item it may grant
        UpdateAdsWatched(itemId);
        if (EconomyAds* ads = ps::Current<EconomyAds>()) ads->LogBuyShopItem(itemId);
        if (GetAdsWatchedCount(itemId) >= amount) Run(onUnlockSuccess);
    });
    switch (cost.Type) {
        case GameCurrencyType::Free:
        case GameCurrencyType::Spin:
            Run(onUnlockSuccess);
            return;
        case GameCurrencyType::Gold:
            if (playerData.Gold < cost.Amount) return;
            AddGold(Saturate(-int64_t{cost.Amount}));
            onPurchase.Invoke();
            Run(onUnlockSuccess);
            if (EconomyAds* ads = ps::Current<EconomyAds>()) ads->LogBuyShopItem(itemId);
            return;
        case GameCurrencyType::Diamond:
            if (playerData.Diamond < cost.Amount) return;
            AddDiamond(Saturate(-int64_t{cost.Amount}));
            Run(onUnlockSuccess);
            if (EconomyAds* ads = ps::Current<EconomyAds>()) ads->LogBuyShopItem(itemId);
            return;
        case GameCurrencyType::InterstitialAds:
            // As for levels: an interstitial request finishes even when nothing can be shown.
            if (EconomyAds* ads = AdsOrWarn("a shop purchase"))
                ads->ShowInterstitialAds(adPlacement, std::move(countAd), false, "Continue");
            else
                countAd();
            return;
        case GameCurrencyType::RewardedAds:
            if (EconomyAds* ads = AdsOrWarn("a shop purchase"))
                ads->ShowRewardedAds(adPlacement, std::move(countAd), {}, {}, false);
            return;
        default:
            throw CurrencyOutOfRange("BuyShopItem", cost.Type);
    }
}

void GameDataManager::UpdateAdsWatched(const std::string& id) {
    Data::AdsWatched& entry = GetAdsWatched(id);
    // Held at the maximum, since wrapping to a negative count would put a price already reached
    // out of reach again.
    entry.Count = Saturate(int64_t{entry.Count} + 1);
    // Copied so that the event carries this count without reading through the reference after the
    // save.
    const int32_t count = entry.Count;
    SavePlayerData();
    onUpdateAdsWatched.Invoke(id, count);
}

}  // namespace ps
