#pragma once
// The floor and tower explosion effects (assets/templates/explosions.json): a block of brick
// segments, each a rigid body that stands still until ExplosionFloor throws it. Lengths are world
// units, relative to the effect's origin; colours are "#RRGGBB" or "#RRGGBBAA" texts.
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "battle/templates/battle_templates.h"
#include "platform/core/prefab.h"
#include "platform/json/json_record.h"

namespace ps {

struct ExplosionTemplate {
    static constexpr const char* kFloorId = "explosion_floor";    ///< thrown apart by the hero's boss attack
    static constexpr const char* kTowersId = "explosion_towers";  ///< set off by the thrown boss

    std::string Id;
    int32_t columns = 4;  ///< segments across
    int32_t rows = 6;     ///< segments up
    float width = 6.42f;  ///< of the whole block
    float height = 15;
    TemplatePoint origin{4.5f, 0};  ///< bottom centre of the block
    TemplatePoint offset{4.5f, 3};  ///< centre of the explosion
    float explosionForce = 100;
    float explosionRadius = 100;
    float minAngularVelocity = -20;
    float maxAngularVelocity = 20;
    float segmentMass = 1;
    bool staggered = false;         ///< every other course shifted by half a block
    bool battlements = false;       ///< merlons on top, on every other column
    bool hideUntilExplode = false;  ///< segments are drawn only once thrown
    bool trigger = false;           ///< the block is a trigger for the thrown boss
    int32_t sortingLayer = -12;     ///< behind the towers and under the ground
    std::vector<std::string> colors{"#C8734A", "#9E5234"};
    std::string outlineColor = "#5A2E1C";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &ExplosionTemplate::Id},
                          ps::json::Field{"columns", &ExplosionTemplate::columns},
                          ps::json::Field{"rows", &ExplosionTemplate::rows},
                          ps::json::Field{"width", &ExplosionTemplate::width},
                          ps::json::Field{"height", &ExplosionTemplate::height},
                          ps::json::Field{"origin", &ExplosionTemplate::origin},
                          ps::json::Field{"offset", &ExplosionTemplate::offset},
                          ps::json::Field{"explosionForce", &ExplosionTemplate::explosionForce},
                          ps::json::Field{"explosionRadius", &ExplosionTemplate::explosionRadius},
                          ps::json::Field{"minAngularVelocity", &ExplosionTemplate::minAngularVelocity},
                          ps::json::Field{"maxAngularVelocity", &ExplosionTemplate::maxAngularVelocity},
                          ps::json::Field{"segmentMass", &ExplosionTemplate::segmentMass},
                          ps::json::Field{"staggered", &ExplosionTemplate::staggered},
                          ps::json::Field{"battlements", &ExplosionTemplate::battlements},
                          ps::json::Field{"hideUntilExplode", &ExplosionTemplate::hideUntilExplode},
                          ps::json::Field{"trigger", &ExplosionTemplate::trigger},
                          ps::json::Field{"sortingLayer", &ExplosionTemplate::sortingLayer},
                          ps::json::Field{"colors", &ExplosionTemplate::colors},
                          ps::json::Field{"outlineColor", &ExplosionTemplate::outlineColor}};
    }
};

struct ExplosionPrefabs {
    ps::Prefab floor;   ///< id kFloorId
    ps::Prefab towers;  ///< id kTowersId
};

/// Reads {"effects": [...]} from `path`. Throws std::runtime_error naming the file, the member path and
/// the reason for a missing or malformed file, an empty or repeated Id, fewer than one column or row,
/// a size or mass that is not positive, a spin range whose minimum exceeds its maximum, no colours or
/// a colour that does not read.
std::vector<ExplosionTemplate> LoadExplosionTemplates(const std::filesystem::path& path);
/// A prefab (id = t.Id) building the effect: ExplosionFloor on the root, the segments below it.
ps::Prefab MakeExplosionPrefab(const ExplosionTemplate& t);
/// The two effects of `assetsDir`/templates/explosions.json; throws std::runtime_error as
/// LoadExplosionTemplates, and when either Id is missing.
ExplosionPrefabs LoadExplosionPrefabs(const std::filesystem::path& assetsDir);

}  // namespace ps
