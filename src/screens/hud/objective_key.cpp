#include "screens/hud/objective_key.h"

namespace ps {

std::string ObjectiveKey(LevelTarget target, bool hasBoss) {
    std::string key;
    const auto part = [&key](const char* name) {
        key += (key.empty() ? "objective." : "_") + std::string(name);
    };
    if (HasFlag(target, LevelTarget::Enemy)) part(hasBoss ? "boss" : "enemies");
    if (HasFlag(target, LevelTarget::Ally)) part("allies");
    if (HasFlag(target, LevelTarget::Treasure)) part("treasures");
    return key;
}

}  // namespace ps
