#include "model/economy_check.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace ps {

namespace {

using Data::Config::GameCurrencyType;
using Data::Config::GameMoney;

constexpr size_t kWheelSlots = 8;
constexpr int kLastCastleFloor = 10;

std::string At(const std::string& list, size_t index) {
    return list + "[" + std::to_string(index) + "]";
}

void NotNegative(const GameMoney& cost, const std::string& path, const char* what,
                 std::vector<EconomyProblem>& out) {
    if (cost.Amount < 0)
        out.push_back({path + ".Amount", std::string("a negative ") + what + " (" +
                                             std::to_string(cost.Amount) +
                                             ") would give what it should take"});
}

bool WheelGrants(const std::vector<ConfigLuckyWheelData>& wheel, const std::string& skinId) {
    return std::any_of(wheel.begin(), wheel.end(), [&](const ConfigLuckyWheelData& slot) {
        return slot.slotType == LuckyWheelSlotType::Skin && slot.skinId == skinId;
    });
}

template <class Item>
void CheckList(const std::vector<Item>& items, const std::string& list, bool skins,
               const std::vector<ConfigLuckyWheelData>& wheel, std::vector<EconomyProblem>& out) {
    std::set<std::string> seen;
    bool hasDefault = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        const std::string path = At(list, i);
        if (item.Id.empty()) out.push_back({path + ".Id", "is empty: the item can never be had"});
        if (!seen.insert(item.Id).second)
            out.push_back(
                {path + ".Id", "\"" + item.Id + "\" is already in " + list + ": only the first is sold"});
        hasDefault |= item.Id == "Default";
        NotNegative(item.Cost, path + ".Cost", "price", out);
        if (item.Unlocked) {
            if (item.Cost.Type != GameCurrencyType::Free)
                out.push_back({path + ".Unlocked",
                               "is true, but the item has a price: every player owns it for nothing"});
            continue;
        }
        switch (item.Cost.Type) {
            case GameCurrencyType::Gold:
            case GameCurrencyType::RewardedAds:
                break;
            case GameCurrencyType::Spin:
                if (!skins)
                    out.push_back(
                        {path + ".Cost.Type",
                         "priced Spin, but the lucky wheel grants skins only: it can never be had"});
                else if (!WheelGrants(wheel, item.Id))
                    out.push_back({path + ".Cost.Type",
                                   "priced Spin, but no slot of the lucky wheel grants \"" + item.Id + "\""});
                break;
            default:
                out.push_back({path + ".Cost.Type",
                               "the shop sells only for gold or rewarded advertisements "
                               "(or a skin on the wheel); price it Free and mark it Unlocked, or "
                               "price it so"});
        }
    }
    if (!hasDefault) out.push_back({list, "holds no \"Default\" item (every new player owns and wears one)"});
}

}  // namespace

std::vector<EconomyProblem> CheckShopCatalog(const Data::Config::ShopData& shop,
                                             const std::vector<ConfigLuckyWheelData>& wheel) {
    std::vector<EconomyProblem> out;
    CheckList(shop.Skins, "Skins", true, wheel, out);
    CheckList(shop.Armors, "Armors", false, wheel, out);
    CheckList(shop.Weapons, "Weapons", false, wheel, out);
    return out;
}

std::vector<EconomyProblem> CheckWheelPrizesInShop(const std::vector<ConfigLuckyWheelData>& wheel,
                                                   const Data::Config::ShopData& shop) {
    std::vector<EconomyProblem> out;
    for (size_t i = 0; i < wheel.size(); ++i) {
        const ConfigLuckyWheelData& slot = wheel[i];
        if (slot.slotType != LuckyWheelSlotType::Skin) continue;
        const std::string path = At("luckyWheelData", i) + ".skinId";
        const auto it =
            std::find_if(shop.Skins.begin(), shop.Skins.end(),
                         [&](const Data::Config::ShopSkinItem& s) { return s.Id == slot.skinId; });
        if (it == shop.Skins.end())
            out.push_back({path, "\"" + slot.skinId + "\" is not a skin of the shop"});
        else if (it->Unlocked || it->Cost.Type != GameCurrencyType::Spin)
            out.push_back({path, "\"" + slot.skinId +
                                     "\" is not priced Spin in the shop: winning it would ask its "
                                     "shop price instead of giving it"});
    }
    return out;
}

std::vector<EconomyProblem> CheckLuckyWheel(const std::vector<ConfigLuckyWheelData>& wheel,
                                            const Data::Config::ShopData* shop) {
    std::vector<EconomyProblem> out;
    if (wheel.size() < kWheelSlots)
        out.push_back({"luckyWheelData", std::to_string(wheel.size()) + " entries for the wheel's " +
                                             std::to_string(kWheelSlots) + " slots"});
    if (!wheel.empty() && wheel.back().slotType != LuckyWheelSlotType::Gold)
        out.push_back({At("luckyWheelData", wheel.size() - 1) + ".slotType",
                       "the last slot stands in for skins the player owns, so it must be gold"});
    for (size_t i = 0; i < wheel.size(); ++i) {
        const ConfigLuckyWheelData& slot = wheel[i];
        const std::string path = At("luckyWheelData", i);
        if (slot.weight < 0)
            out.push_back({path + ".weight", "is negative (" + std::to_string(slot.weight) + ")"});
        if (slot.slotType == LuckyWheelSlotType::Gold && slot.goldAmount < 0)
            out.push_back({path + ".goldAmount",
                           "a negative prize (" + std::to_string(slot.goldAmount) + ") would take gold"});
    }
    if (shop) {
        std::vector<EconomyProblem> prizes = CheckWheelPrizesInShop(wheel, *shop);
        out.insert(out.end(), prizes.begin(), prizes.end());
    }
    return out;
}

std::vector<EconomyProblem> CheckCastleCatalog(const CastleSOData& castles) {
    std::vector<EconomyProblem> out;
    std::set<std::string> castleIds;
    for (size_t c = 0; c < castles.castles.size(); ++c) {
        const Data::Config::CastleData& castle = castles.castles[c];
        const std::string path = At("castles", c);
        if (castle.Id.empty()) out.push_back({path + ".Id", "is empty"});
        if (!castleIds.insert(castle.Id).second)
            out.push_back({path + ".Id", "\"" + castle.Id + "\" is already a castle"});
        if (castle.timeInterstitial <= 0)
            out.push_back({path + ".timeInterstitial", "must be above 0 seconds"});
        if (castle.timeBlackManCollectGold <= 0)
            out.push_back({path + ".timeBlackManCollectGold", "must be above 0 seconds"});
        std::set<int> numbers;
        for (size_t f = 0; f < castle.floorData.size(); ++f) {
            const Data::Config::CastleFloorConfigData& floor = castle.floorData[f];
            const std::string at = path + "." + At("floorData", f);
            int number = -1;
            const auto [end, error] =
                std::from_chars(floor.Id.data(), floor.Id.data() + floor.Id.size(), number);
            if (error != std::errc() || end != floor.Id.data() + floor.Id.size() || number < 0 ||
                number > kLastCastleFloor)
                out.push_back({at + ".Id", "\"" + floor.Id + "\" is not a floor number from 0 to 10"});
            else if (!numbers.insert(number).second)
                out.push_back({at + ".Id", "floor " + floor.Id + " is already in this castle"});
            if (floor.amount < 0)
                out.push_back({at + ".amount",
                               "a negative price (" + std::to_string(floor.amount) + ") would give gold"});
            if (floor.floorType == Data::Config::FloorType::None && floor.Id != "0")
                out.push_back(
                    {at + ".floorType", "an unpriced floor other than \"0\" starts locked for good"});
        }
        if (!castle.floorData.empty() && !numbers.count(0))
            out.push_back({path + ".floorData", "has no floor \"0\", the one that starts open"});
    }
    return out;
}

std::vector<EconomyProblem> CheckLevelPrices(const Data::Config::GameData& levels) {
    std::vector<EconomyProblem> out;
    for (size_t i = 0; i < levels.Levels.size(); ++i) {
        const Level& level = levels.Levels[i];
        const std::string path = At("Levels", i);
        NotNegative(level.UnlockCost, path + ".UnlockCost", "price", out);
        if (level.UnlockCost.Type == GameCurrencyType::Spin)
            out.push_back({path + ".UnlockCost.Type", "a level cannot be won on the lucky wheel"});
        for (size_t r = 0; r < level.Rewards.size(); ++r) {
            const GameMoney& reward = level.Rewards[r];
            const std::string at = path + "." + At("Rewards", r);
            NotNegative(reward, at, "reward", out);
            if (reward.Type != GameCurrencyType::Gold && reward.Type != GameCurrencyType::Diamond)
                out.push_back({at + ".Type", "a reward is paid in gold or diamonds only"});
        }
    }
    return out;
}

std::string FirstEconomyProblem(const std::vector<EconomyProblem>& problems) {
    if (problems.empty()) return {};
    return problems.front().path + ": " + problems.front().what +
           (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
}

}  // namespace ps
