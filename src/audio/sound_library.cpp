#include "audio/sound_library.h"

#include "platform/base/random.h"
#include "platform/log/log.h"

namespace ps {

void SoundLibrary::Awake() {
    groupDictionary.clear();
    for (const SoundGroup& entry : soundGroups) {
        if (!groupDictionary.emplace(entry.groupID, entry.group).second) {
            ps::log::Error("Sound group \"" + entry.groupID + "\" is listed twice; the first one is kept");
        }
    }
}

ps::ClipPtr SoundLibrary::GetClipFromName(std::string_view name) const {
    // The transparent hash allows a lookup by string_view without building a std::string.
    const auto found = groupDictionary.find(name);
    if (found == groupDictionary.end() || found->second.empty()) return nullptr;
    const auto& group = found->second;
    // The empty check above guarantees at least one index.
    return group[static_cast<size_t>(ps::Random::Shared().Range(0, static_cast<int>(group.size())))];
}

}  // namespace ps
