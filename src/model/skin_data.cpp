/*
 * Looks skins up by a linear scan with exact name comparison, so an earlier entry hides a later
 * one of the same name.
 */
#include "model/skin_data.h"

namespace ps {

// The result points into `collections` and holds only until that vector changes.
const std::string* SkinDictionary::GetSkinMaterial(const std::string& skinName) const {
    for (const auto& skin : collections)
        if (skin.skinName == skinName) return &skin.skinMaterial;
    return nullptr;
}

ps::Color SkinDictionary::GetPrimaryColor(const std::string& skinName) const {
    for (const auto& skin : collections)
        if (skin.skinName == skinName) return skin.primaryColor;
    return ps::Color::Black();
}

}  // namespace ps
