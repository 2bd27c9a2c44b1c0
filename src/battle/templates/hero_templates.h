#pragma once
// The hero templates (assets/templates/heroes.json) and the prefabs built from them: a Character
// with its animator, pose, power label, pick box and drag handler, ragdoll and one weapon model per
// weapon id.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "battle/looks/figure_look.h"
#include "battle/templates/figure_template_file.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/prefab.h"
#include "platform/json/json_record.h"

namespace ps {

/// A weapon the hero can carry, named by the weapon id of the shop and the pickups.
struct EquipmentLook {
    std::string Id;
    WeaponShape shape = WeaponShape::Sword;
    std::string color = "#C9D3DD";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &EquipmentLook::Id},
                          ps::json::Field{"shape", &EquipmentLook::shape},
                          ps::json::Field{"color", &EquipmentLook::color}};
    }
};

struct HeroTemplate {
    std::string Id;
    std::string animator = "hero";  ///< controller in assets/animators
    float runTime = 8;              ///< run speed, units per second
    float dieForce = 700;
    float dieForceRadius = 8;
    float dieForceX = -0.8f;  ///< where the death push comes from, relative to the feet
    float dieForceY = 0.6f;
    FigureLook look;
    LabelLook pointText;
    std::vector<EquipmentLook> equipments;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Id", &HeroTemplate::Id},
                          ps::json::Field{"animator", &HeroTemplate::animator},
                          ps::json::Field{"runTime", &HeroTemplate::runTime},
                          ps::json::Field{"dieForce", &HeroTemplate::dieForce},
                          ps::json::Field{"dieForceRadius", &HeroTemplate::dieForceRadius},
                          ps::json::Field{"dieForceX", &HeroTemplate::dieForceX},
                          ps::json::Field{"dieForceY", &HeroTemplate::dieForceY},
                          ps::json::Field{"look", &HeroTemplate::look},
                          ps::json::Field{"pointText", &HeroTemplate::pointText},
                          ps::json::Field{"equipments", &HeroTemplate::equipments}};
    }
};

/// Reads {"heroes": [...]} from `path`. Throws std::runtime_error naming the file, the member path and
/// the reason for a missing or malformed file, an empty or repeated Id, a size that is not positive
/// or a colour that does not read.
std::vector<HeroTemplate> LoadHeroTemplates(const std::filesystem::path& path);

/// A prefab of `hero` (id = hero.Id) driven by `controller`, drawn and posed by `figures`. `extend`
/// (optional) runs on the new object after the hero's own components.
ps::Prefab MakeHeroPrefab(const HeroTemplate& hero, std::shared_ptr<const ps::AnimatorController> controller,
                          const figure_file::FigureAssets& figures,
                          std::function<void(ps::GameObject&)> extend = {});

/// Prefabs of every hero of `assetsDir`/templates/heroes.json, each with its controller from
/// `assetsDir`/animators, drawn and posed by the figure files there. Throws std::runtime_error as
/// LoadHeroTemplates, and for a controller that does not load.
std::vector<ps::Prefab> LoadHeroPrefabs(const std::filesystem::path& assetsDir,
                                        const std::function<void(ps::GameObject&)>& extend = {});

}  // namespace ps
