#pragma once
// The synthesised clips kept in a file between runs, so a start reads them instead of making them.
// The file carries a key (a hash of the sources the clips are made from); a file with another key,
// or one that is cut short or malformed, is ignored and made again. The file can always be rebuilt,
// so it is written without syncing it to the disk.
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ps {

namespace ClipCache {

/// The key of the clips this build makes.
std::string_view BuildKey();

/// The clips stored in `file` under `key`, or nullopt when it is missing, stale or broken.
std::optional<std::vector<ps::ClipPtr>> Load(const std::filesystem::path& file, std::string_view key);
/// Stores `clips` under `key` (through a temporary file renamed over `file`); false when it cannot.
bool Save(const std::filesystem::path& file, std::string_view key, const std::vector<ps::ClipPtr>& clips);

}  // namespace ClipCache

}  // namespace ps
