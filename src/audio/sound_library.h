#pragma once
// Maps a sound name to a group of clips and picks one of them at random.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace ps {

struct SoundGroup {
    std::string groupID;
    std::vector<ps::ClipPtr> group;
};

class SoundLibrary : public ps::Component {
  public:
    /// The groups, set before the component wakes (editor data).
    std::vector<SoundGroup> soundGroups;

    /// Indexes soundGroups by groupID in list order; a repeated groupID is logged as an error and
    /// the first group of that name is kept.
    void Awake() override;
    /// A uniformly random clip of the named group (from ps::Random::Shared()), or none when no
    /// group has that name or the group is empty.
    ps::ClipPtr GetClipFromName(std::string_view name) const;

  private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::vector<ps::ClipPtr>, NameHash, std::equal_to<>> groupDictionary;
};

}  // namespace ps
