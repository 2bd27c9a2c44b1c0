#pragma once
// Appearance of the skins: a material name and a primary colour per skin id.
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/math.h"
#include "platform/json/json_record.h"

namespace ps {

struct SkinData {
    std::string skinName;      ///< a skin Id
    std::string skinMaterial;  ///< name of the engine material the appearance code looks up
    ps::Color primaryColor;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"skinName", &SkinData::skinName},
                          ps::json::Field{"skinMaterial", &SkinData::skinMaterial},
                          ps::json::Field{"primaryColor", &SkinData::primaryColor}};
    }
};

struct SkinDictionary {
    std::vector<SkinData> collections;

    /// Material name of the first entry named `skinName`; nullptr when none matches.
    const std::string* GetSkinMaterial(const std::string& skinName) const;
    /// Primary colour of the first entry named `skinName`; opaque black when none matches.
    ps::Color GetPrimaryColor(const std::string& skinName) const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"collections", &SkinDictionary::collections}};
    }
};

}  // namespace ps
