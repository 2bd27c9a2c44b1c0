/*
 * Converts each document type to and from JSON text by handing it to the ps::json templates, one
 * thin function per direction. No state is kept between calls, and each reader returns a new
 * value. Nothing is caught here, so a JsonReadError from a malformed document passes to the
 * caller, which must decide whether to keep its old data.
 */
#include "model/documents.h"

namespace ps {

namespace Data::Config {

GameData ReadGameData(std::string_view text) {
    return ps::json::Read<GameData>(text);
}
std::string WriteGameData(const GameData& data) {
    return ps::json::Write(data);
}
ShopData ReadShopData(std::string_view text) {
    return ps::json::Read<ShopData>(text);
}
std::string WriteShopData(const ShopData& data) {
    return ps::json::Write(data);
}
ChallengeData ReadChallengeData(std::string_view text) {
    return ps::json::Read<ChallengeData>(text);
}
std::string WriteChallengeData(const ChallengeData& data) {
    return ps::json::Write(data);
}

}  // namespace Data::Config

namespace Data {

PlayerData ReadPlayerData(std::string_view text) {
    return ps::json::Read<PlayerData>(text);
}
std::string WritePlayerData(const PlayerData& data) {
    return ps::json::Write(data);
}
void WritePlayerData(const PlayerData& data, std::string& out) {
    // Clearing first keeps the previous document out of the result. A std::string normally keeps
    // its capacity when cleared, so a caller that reuses one buffer for repeated writes can save
    // allocations.
    out.clear();
    ps::json::WriteText(out, data);
}

}  // namespace Data

CastleSOData ReadCastleSOData(std::string_view text) {
    return ps::json::Read<CastleSOData>(text);
}
std::string WriteCastleSOData(const CastleSOData& data) {
    return ps::json::Write(data);
}
ConfigLuckyWheel ReadConfigLuckyWheel(std::string_view text) {
    return ps::json::Read<ConfigLuckyWheel>(text);
}
std::string WriteConfigLuckyWheel(const ConfigLuckyWheel& data) {
    return ps::json::Write(data);
}
SkinDictionary ReadSkinDictionary(std::string_view text) {
    return ps::json::Read<SkinDictionary>(text);
}
std::string WriteSkinDictionary(const SkinDictionary& data) {
    return ps::json::Write(data);
}

}  // namespace ps
