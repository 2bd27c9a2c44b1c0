#pragma once
// The interactable templates (assets/templates/interactables.json) and the prefabs built from
// them: the controller of the template's kind, its animator and pose, its figure and its labels.
#include <filesystem>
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

/// The controller a template carries, as written in the file's "controller" member.
enum class InteractableKind { Enemy, EnemyHuman, Ally, Trap, TreasureGold, Weapon, Key, Supplement };

/// The kind named `text` ("Enemy", "EnemyHuman", "Ally", "Trap", "TreasureGold", "Weapon", "Key",
/// "Supplement"), or false.
bool ParseInteractableKind(const std::string& text, InteractableKind& kind);

struct InteractableTemplate {
    std::string Id;
    std::string controller;  ///< an InteractableKind name
    std::string animator;    ///< controller in assets/animators
    FigureLook look;
    bool hasLabel = true;  ///< shows the operation (keys have none)
    LabelLook label;
    std::string positiveColor = "#3D7DFF";
    std::string negativeColor = "#FF2B2B";
    LabelLook goldText;                         ///< treasure: the worth
    int32_t weaponType = 1;                     ///< weapon pickup and armed enemy: 0 melee, 1 light, 2 heavy
    std::string weaponId = "sword05";           ///< weapon pickup: the hero's weapon model
    int32_t maxAttack = 3;                      ///< weapon pickup: attack variants
    std::vector<int32_t> winRandomAnimIndexes;  ///< ally: its victory animations

    static constexpr auto Fields() {
        return std::tuple{
            ps::json::Field{"Id", &InteractableTemplate::Id},
            ps::json::Field{"controller", &InteractableTemplate::controller},
            ps::json::Field{"animator", &InteractableTemplate::animator},
            ps::json::Field{"look", &InteractableTemplate::look},
            ps::json::Field{"hasLabel", &InteractableTemplate::hasLabel},
            ps::json::Field{"label", &InteractableTemplate::label},
            ps::json::Field{"positiveColor", &InteractableTemplate::positiveColor},
            ps::json::Field{"negativeColor", &InteractableTemplate::negativeColor},
            ps::json::Field{"goldText", &InteractableTemplate::goldText},
            ps::json::Field{"weaponType", &InteractableTemplate::weaponType},
            ps::json::Field{"weaponId", &InteractableTemplate::weaponId},
            ps::json::Field{"maxAttack", &InteractableTemplate::maxAttack},
            ps::json::Field{"winRandomAnimIndexes", &InteractableTemplate::winRandomAnimIndexes}};
    }
};

/// Reads {"interactables": [...]} from `path`. Throws std::runtime_error naming the file, the member
/// path and the reason for a missing or malformed file, an empty or repeated Id, an unknown
/// controller, an empty animator name, a weapon kind outside 0..2, fewer than one attack variant,
/// a size that is not positive or a colour that does not read.
std::vector<InteractableTemplate> LoadInteractableTemplates(const std::filesystem::path& path);

/// A prefab of `item` (id = item.Id) driven by `controller`, drawn and posed by `figures`.
ps::Prefab MakeInteractablePrefab(const InteractableTemplate& item,
                                  std::shared_ptr<const ps::AnimatorController> controller,
                                  const figure_file::FigureAssets& figures);

/// The interactable prefabs of `assetsDir`/templates/interactables.json with their controllers from
/// `assetsDir`/animators, and which of them are weapon pickups.
struct InteractablePrefabs {
    std::vector<ps::Prefab> prefabs;
    std::vector<std::string> weaponIds;  ///< template ids of the weapon pickups, in order
    /// Whether `prefab` is one of the weapon pickups (the data service's isWeaponPickup).
    bool IsWeaponPickup(const ps::Prefab& prefab) const;
};
/// Throws std::runtime_error as LoadInteractableTemplates, and for a controller that does not load.
InteractablePrefabs LoadInteractablePrefabs(const std::filesystem::path& assetsDir);

}  // namespace ps
