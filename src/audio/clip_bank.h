#pragma once
// The clips the game makes for itself, synthesised once and found by clip name.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace ps {

/// Whether a bank's clips carry their sound, or only their names and lengths (runs nobody hears).
enum class ClipSound { Synthesised, Silent };

class ClipBank {
  public:
    /// Synthesises every effect and music loop (a few tens of milliseconds); a silent bank costs
    /// next to nothing.
    /// With a `cacheFile`, synthesised clips are read from it when it holds this build's clips, and
    /// written to it after they were made.
    explicit ClipBank(ClipSound sound = ClipSound::Synthesised, const std::filesystem::path& cacheFile = {});
    /// The clip of that name, or none.
    ps::ClipPtr Find(std::string_view name) const;
    /// Every clip, effects first.
    const std::vector<ps::ClipPtr>& Clips() const { return clips; }
    /// The bank of this run of that kind, made on first use (thread-safe: a second caller waits).
    static const ClipBank& Shared(ClipSound sound = ClipSound::Synthesised);
    /// Where the shared synthesised bank is cached; call before its first use. Empty: no cache.
    static void SetSharedCacheFile(std::filesystem::path file);
    /// The cache's name in the data directory.
    static constexpr const char* kCacheFileName = "audio_clips.cache";

  private:
    std::vector<ps::ClipPtr> clips;
};

}  // namespace ps
