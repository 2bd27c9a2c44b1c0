#include "battle/templates/interactable_templates.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "battle/controllers/ally_controller.h"
#include "battle/controllers/enemy_human.h"
#include "battle/controllers/key_gate_controller.h"
#include "battle/controllers/supplement_controller.h"
#include "battle/controllers/trap_controller.h"
#include "battle/controllers/treasure_gold_controller.h"
#include "battle/controllers/weapon_obj_controller.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/figure_pose.h"
#include "battle/templates/battle_templates.h"
#include "battle/templates/figure_template_file.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/render/text_label.h"

namespace ps {

namespace {

// Names are matched exactly, so "enemy" finds nothing. A new kind needs a row here and a case in
// AddController: without the row the loader rejects it, without the case AddController throws
// while the prefab is being built.
constexpr std::pair<const char*, InteractableKind> kKinds[] = {
    {"Enemy", InteractableKind::Enemy},
    {"EnemyHuman", InteractableKind::EnemyHuman},
    {"Ally", InteractableKind::Ally},
    {"Trap", InteractableKind::Trap},
    {"TreasureGold", InteractableKind::TreasureGold},
    {"Weapon", InteractableKind::Weapon},
    {"Key", InteractableKind::Key},
    {"Supplement", InteractableKind::Supplement},
};

// Records from LoadInteractableTemplates have already passed this test; the throw covers a
// template made by other code and handed straight to MakeInteractablePrefab.
InteractableKind KindOf(const InteractableTemplate& item) {
    InteractableKind kind{};
    if (!ParseInteractableKind(item.controller, kind))
        throw std::invalid_argument("interactable \"" + item.Id + "\": unknown controller \"" +
                                    item.controller + "\"");
    return kind;
}

// Copies over just the fields that belong to the kind; what all kinds share, such as id, animator
// and colours, is set by the caller. The returned reference is to the concrete controller, and
// MakeInteractablePrefab casts it back down for TreasureGold, so that case must keep returning a
// TreasureGoldController.
InteractObjController& AddController(ps::GameObject& root, const InteractableTemplate& item,
                                     InteractableKind kind) {
    switch (kind) {
        case InteractableKind::Enemy:
            return root.AddComponent<EnemyController>();
        case InteractableKind::EnemyHuman: {
            auto& enemy = root.AddComponent<EnemyHuman>();
            // The cast accepts any integer; the loader's 0..2 check is what keeps the value in
            // range.
            enemy.weaponType = static_cast<EnemyHasWeaponType>(item.weaponType);
            return enemy;
        }
        case InteractableKind::Ally: {
            auto& ally = root.AddComponent<AllyController>();
            ally.winRandomAnimIndexes.assign(item.winRandomAnimIndexes.begin(),
                                             item.winRandomAnimIndexes.end());
            return ally;
        }
        case InteractableKind::Trap:
            return root.AddComponent<TrapController>();
        case InteractableKind::TreasureGold:
            return root.AddComponent<TreasureGoldController>();
        case InteractableKind::Weapon: {
            auto& weapon = root.AddComponent<WeaponObjController>();
            weapon.weaponType = item.weaponType;
            weapon.weaponId = item.weaponId;
            weapon.maxAttack = item.maxAttack;
            weapon.icon = {item.weaponId,
                           ps::ui::ImageShape::RoundedRect,
                           12,
                           {128, 128},
                           ParseHexColor(item.look.weaponColor)};
            return weapon;
        }
        case InteractableKind::Key:
            return root.AddComponent<KeyGateController>();
        case InteractableKind::Supplement:
            return root.AddComponent<Core::Controller::SupplementController>();
    }
    // Reached when kind holds a value with no case above, since each case returns.
    throw std::out_of_range("unknown interactable kind");
}

}  // namespace

// On false, kind is left as it was, so callers must test the result before using it.
bool ParseInteractableKind(const std::string& text, InteractableKind& kind) {
    for (const auto& [name, value] : kKinds) {
        if (text == name) {
            kind = value;
            return true;
        }
    }
    return false;
}

std::vector<InteractableTemplate> LoadInteractableTemplates(const std::filesystem::path& path) {
    const ps::json::Json doc = figure_file::ReadDocument(path);
    auto items = figure_file::ReadMember<std::vector<InteractableTemplate>>(doc, "interactables", path);
    std::set<std::string> ids;
    for (size_t i = 0; i < items.size(); ++i) {
        const InteractableTemplate& item = items[i];
        const std::string where = "interactables[" + std::to_string(i) + "]";
        // Builds messages such as "<path>: interactables[2].Id is empty". It throws, so the checks
        // below may assume that the earlier ones held.
        auto fail = [&](const std::string& what) {
            throw std::runtime_error(path.string() + ": " + where + what);
        };
        if (item.Id.empty()) fail(".Id is empty");
        // insert reports false in .second when the id is already in the set, so the later of two
        // equal ids is the one named. Ids have to be unique because IsWeaponPickup recognises a
        // prefab by its id alone.
        if (!ids.insert(item.Id).second) fail(".Id \"" + item.Id + "\" is used twice");
        InteractableKind kind{};
        if (!ParseInteractableKind(item.controller, kind))
            fail(".controller \"" + item.controller + "\" is not a controller");
        if (item.animator.empty()) fail(".animator is empty");
        // Checked for every kind, not just weapons and armed enemies: a trap with weaponType 3 is
        // refused too. The member defaults, 1 here and 3 for maxAttack, pass.
        if (item.weaponType < 0 || item.weaponType > 2) fail(".weaponType must be 0, 1 or 2");
        if (item.maxAttack < 1) fail(".maxAttack must be at least 1");
        if (kind == InteractableKind::Weapon && item.weaponId.empty()) fail(".weaponId is empty");
        figure_file::CheckLook(item.look, path, where + ".look");
        // Both labels are checked whatever the kind, so a bad goldText stops the load even on a
        // record that is not a treasure.
        for (const auto& [label, name] :
             {std::pair{&item.label, ".label"}, std::pair{&item.goldText, ".goldText"}}) {
            figure_file::CheckPositive(label->size, path, where + name + ".size");
            figure_file::CheckColor(label->color, path, where + name + ".color");
            figure_file::CheckColor(label->shadow, path, where + name + ".shadow");
        }
        figure_file::CheckColor(item.positiveColor, path, where + ".positiveColor");
        figure_file::CheckColor(item.negativeColor, path, where + ".negativeColor");
    }
    return items;
}

ps::Prefab MakeInteractablePrefab(const InteractableTemplate& item,
                                  std::shared_ptr<const ps::AnimatorController> controller,
                                  const figure_file::FigureAssets& figures) {
    return ps::Prefab{item.Id, [item, controller = std::move(controller), figures](ps::GameObject& root) {
                          DefineFigureLayers(root.scene());
                          const InteractableKind kind = KindOf(item);
                          const bool enemy =
                              kind == InteractableKind::Enemy || kind == InteractableKind::EnemyHuman;
                          root.SetLayer(enemy ? kEnemyLayer : kRagdollLayer);
                          const FigureRig rig = BuildFigure(
                              root, *figures.art, item.look,
                              {.ragdoll = enemy, .bodyLayer = enemy ? kEnemyLayer : kRagdollLayer});

                          auto& animator = root.AddComponent<ps::Animator>();
                          animator.SetController(controller);
                          InteractObjController& object = AddController(root, item, kind);
                          object.SetId(item.Id);
                          object.animator = &animator;
                          object.positiveColor = ParseHexColor(item.positiveColor);
                          object.negativeColor = ParseHexColor(item.negativeColor);
                          if (item.hasLabel) object.hpText = &AddFigureLabel(root, item.label, "Label");
                          if (kind == InteractableKind::TreasureGold) {
                              // "500$": the worth shows the game's coin for its "$".
                              ps::TextLabel& gold = AddFigureLabel(root, item.goldText, "Gold");
                              gold.settings().coinForDollar = true;
                              static_cast<TreasureGoldController&>(object).goldText = &gold;
                          }
                          if (kind == InteractableKind::Weapon && object.hpText)
                              object.hpText->SetColor(ParseHexColor(item.label.color));

                          auto& pose = root.AddComponent<FigurePose>();
                          pose.rig = rig;
                          pose.animator = &animator;
                          pose.poses = figures.poses;
                          // Enemies and captives face the hero, who comes from the left.
                          pose.facing = enemy || kind == InteractableKind::Ally ? -1.0f : 1.0f;
                          if (rig.visual) rig.visual->SetLocalScale({pose.facing, 1, 1});
                      }};
}

// Compares ids rather than addresses, so a copy of a pickup's prefab also counts.
bool InteractablePrefabs::IsWeaponPickup(const ps::Prefab& prefab) const {
    return std::find(weaponIds.begin(), weaponIds.end(), prefab.id) != weaponIds.end();
}

InteractablePrefabs LoadInteractablePrefabs(const std::filesystem::path& assetsDir) {
    InteractablePrefabs out;
    const std::vector<InteractableTemplate> items =
        LoadInteractableTemplates(assetsDir / "templates" / "interactables.json");
    // Loaded once and handed to each prefab, after the templates have passed their checks.
    const figure_file::FigureAssets figures = figure_file::LoadFigureAssets(assetsDir);
    for (const InteractableTemplate& item : items) {
        out.prefabs.push_back(
            MakeInteractablePrefab(item, figure_file::LoadAnimator(assetsDir, item.animator), figures));
        InteractableKind kind{};
        // Gives weaponIds the file's order but not the indices of prefabs: an enemy followed by
        // two weapons yields three prefabs and two ids.
        if (ParseInteractableKind(item.controller, kind) && kind == InteractableKind::Weapon)
            out.weaponIds.push_back(item.Id);
    }
    return out;
}

}  // namespace ps
