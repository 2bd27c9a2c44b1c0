#pragma once
// The built-in catalogs as authored files (assets/catalog/*.json), read through the document readers.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/game_data_assets.h"
#include "model/game_data.h"

namespace ps {

/// Names of the catalog files the data service reads.
inline constexpr std::string_view kLevelCatalogFile = "levels.json";
inline constexpr std::string_view kShopCatalogFile = "shop.json";
inline constexpr std::string_view kChallengeCatalogFile = "challenges.json";
inline constexpr std::string_view kCastleCatalogFile = "castles.json";
/// The lucky wheel's slots on their own; the game spins the level catalog's copy (luckyWheelData).
inline constexpr std::string_view kLuckyWheelCatalogFile = "lucky_wheel.json";

/// The largest catalog file read (the 150 levels of the built-in catalog take about 0.6 MB).
inline constexpr std::size_t kMaxCatalogBytes = std::size_t{64} << 20;

/// Whole text of catalogDir/name; throws std::runtime_error naming the file when it cannot be read.
std::string ReadCatalogText(const std::filesystem::path& catalogDir, std::string_view name);

/// ReadGameData of `text`, remembered for the run: the same text again (every game booted in one
/// process, a tool's or a test's, reads the same files) is copied from the first reading, not parsed
/// again. A text that does not read throws as ReadGameData does and is not remembered. Thread-safe.
Data::Config::GameData ReadGameDataRemembered(const std::string& text);

/// Fills the level, shop, challenge and castle catalogs of `assets` from their files. A file that is
/// missing or cannot be read is logged as an error (file, member path, reason) and leaves its catalog
/// as it was. A level catalog without VersionId takes the build's level catalog version. True when
/// all four were read.
bool LoadCatalogFiles(GameDataAssets& assets, const std::filesystem::path& catalogDir);

}  // namespace ps
