#include "screens/hud/objective_text.h"

namespace ps {

std::string ObjectiveText(LevelTarget target, bool hasBoss) {
    std::string text;
    const auto append = [&text](const char* phrase) {
        if (!text.empty()) text += " And ";
        text += phrase;
    };
    if (HasFlag(target, LevelTarget::Enemy)) append(hasBoss ? "Kill The Boss" : "Kill All Enemies");
    if (HasFlag(target, LevelTarget::Ally)) append("Seduce girls");
    if (HasFlag(target, LevelTarget::Treasure)) append("Find All Treasures");
    return text;
}

}  // namespace ps
