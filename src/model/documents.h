#pragma once
// The stored and authored JSON documents, read and written through their records. Every reader
// throws ps::json::JsonReadError (with the member path) for text it cannot take; a member the record
// does not have is ignored and a missing member keeps the constructed value.
#include <string>
#include <string_view>

#include "model/castle_config.h"
#include "model/challenge_data.h"
#include "model/config_lucky_wheel.h"
#include "model/game_data.h"
#include "model/player_data.h"
#include "model/shop_data.h"
#include "model/skin_data.h"

namespace ps {

namespace Data::Config {

/// The level document: VersionId, characterSkins, Levels, luckyWheelData. Not linked.
GameData ReadGameData(std::string_view text);
std::string WriteGameData(const GameData& data);
/// The shop document: Skins, Armors, Weapons, VersionId.
ShopData ReadShopData(std::string_view text);
std::string WriteShopData(const ShopData& data);
ChallengeData ReadChallengeData(std::string_view text);
std::string WriteChallengeData(const ChallengeData& data);

}  // namespace Data::Config

namespace Data {

/// The player record: one object, no white space, the seventeen members in stored order.
PlayerData ReadPlayerData(std::string_view text);
std::string WritePlayerData(const PlayerData& data);
/// The same text into `out` (cleared first), so a kept buffer saves without allocating.
void WritePlayerData(const PlayerData& data, std::string& out);

}  // namespace Data

CastleSOData ReadCastleSOData(std::string_view text);
std::string WriteCastleSOData(const CastleSOData& data);
ConfigLuckyWheel ReadConfigLuckyWheel(std::string_view text);
std::string WriteConfigLuckyWheel(const ConfigLuckyWheel& data);
SkinDictionary ReadSkinDictionary(std::string_view text);
std::string WriteSkinDictionary(const SkinDictionary& data);

}  // namespace ps
