#include "battle/templates/hero_templates.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "battle/controllers/character.h"
#include "battle/controllers/character_animator.h"
#include "battle/controllers/drag_character_controller.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/figure_pose.h"
#include "battle/templates/battle_templates.h"
#include "battle/templates/figure_template_file.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/text_label.h"

namespace ps {

std::vector<HeroTemplate> LoadHeroTemplates(const std::filesystem::path& path) {
    const ps::json::Json doc = figure_file::ReadDocument(path);
    auto heroes = figure_file::ReadMember<std::vector<HeroTemplate>>(doc, "heroes", path);
    // Holds the Ids seen so far; a failed insert means a repeat, and the error names the later
    // entry.
    std::set<std::string> ids;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const HeroTemplate& hero = heroes[i];
        const std::string where = "heroes[" + std::to_string(i) + "]";
        if (hero.Id.empty()) throw std::runtime_error(path.string() + ": " + where + ".Id is empty");
        if (!ids.insert(hero.Id).second)
            throw std::runtime_error(path.string() + ": " + where + ".Id \"" + hero.Id + "\" is used twice");
        if (hero.look.kind != FigureKind::Human)
            throw std::runtime_error(path.string() + ": " + where + ".look.kind must be 0 (a human figure)");
        figure_file::CheckPositive(hero.runTime, path, where + ".runTime");
        figure_file::CheckPositive(hero.pointText.size, path, where + ".pointText.size");
        figure_file::CheckColor(hero.pointText.color, path, where + ".pointText.color");
        figure_file::CheckColor(hero.pointText.shadow, path, where + ".pointText.shadow");
        figure_file::CheckLook(hero.look, path, where + ".look");
        for (size_t e = 0; e < hero.equipments.size(); ++e) {
            // Nests the path one level deeper, giving for example heroes[0].equipments[2].color in
            // the message.
            const std::string at = where + ".equipments[" + std::to_string(e) + "]";
            if (hero.equipments[e].Id.empty())
                throw std::runtime_error(path.string() + ": " + at + ".Id is empty");
            figure_file::CheckColor(hero.equipments[e].color, path, at + ".color");
        }
    }
    return heroes;
}

// The returned function owns a copy of `hero` and shares the controller and the figure assets with
// the objects it builds. It parses colours without catching errors, so `hero` should have passed
// the checks of LoadHeroTemplates. The figure's height sets the other sizes: at a height of 2 the
// pick box is 1.1 wide and 2 high, and its centre at 1 puts the lower edge at the root's origin.
ps::Prefab MakeHeroPrefab(const HeroTemplate& hero, std::shared_ptr<const ps::AnimatorController> controller,
                          const figure_file::FigureAssets& figures,
                          std::function<void(ps::GameObject&)> extend) {
    return ps::Prefab{
        hero.Id, [hero, controller = std::move(controller), figures,
                  extend = std::move(extend)](ps::GameObject& root) {
            DefineFigureLayers(root.scene());
            root.SetLayer(kPlayerLayer);
            // A copy, because the captured template is const and must stay the same for the next
            // object built from it.
            FigureLook look = hero.look;
            look.weapon = WeaponShape::None;  // carried weapons are the equipments below
            const FigureRig rig =
                BuildFigure(root, *figures.art, look, {.ragdoll = true, .bodyLayer = kRagdollLayer});

            // Added before CharacterAnimator and FigurePose, which are both given its address
            // below.
            auto& animator = root.AddComponent<ps::Animator>();
            animator.SetController(controller);
            auto& character = root.AddComponent<Character>();
            character.SetId(hero.Id);
            character.runTime = hero.runTime;
            character.dieForce = hero.dieForce;
            character.dieForceRadius = hero.dieForceRadius;
            character.pointText = &AddFigureLabel(root, hero.pointText, "Point");
            // An empty child that marks where the death push starts. Being a child, it moves along
            // with the hero; the defaults place it at (-0.8, 0.6) from the root.
            ps::GameObject& push = root.scene().CreateObject("DieForcePosition", &root.transform());
            push.transform().SetLocalPosition({hero.dieForceX, hero.dieForceY, 0});
            character.dieForcePosition = &push.transform();
            character.icon = {
                hero.Id, ps::ui::ImageShape::Circle, 0, {128, 128}, ParseHexColor(hero.look.primary)};
            // Builds all the weapons at once on the figure's hand, each scaled to 0.45 of the
            // figure's height, so 0.9 for a height of 2. character.equipments gets them in the
            // order of the template's list.
            for (const EquipmentLook& equipment : hero.equipments) {
                ps::GameObject& model =
                    BuildWeaponModel(*rig.hand, *figures.art, equipment.Id, equipment.shape,
                                     ParseHexColor(equipment.color), rig.height * 0.45f);
                // Starts hidden; otherwise a new hero would hold every weapon at the same time.
                model.SetActive(false);
                character.equipments.push_back(&model);
            }
            auto& characterAnimator = root.AddComponent<CharacterAnimator>();
            characterAnimator.animator = &animator;
            auto& pose = root.AddComponent<FigurePose>();
            pose.rig = rig;
            pose.animator = &animator;
            pose.poses = figures.poses;

            // What the drag's ray picks.
            root.AddComponent<ps::BoxCollider>(
                ps::Vector2{rig.height * 0.55f, rig.height},
                ps::ColliderDef{.offset = {0, rig.height * 0.5f}, .isTrigger = true});
            AddDragHandler(root);
            // Comes last so that `extend` finds the hero's components already in place. The test
            // is needed because calling an empty std::function throws.
            if (extend) extend(root);
        }};
}

std::vector<ps::Prefab> LoadHeroPrefabs(const std::filesystem::path& assetsDir,
                                        const std::function<void(ps::GameObject&)>& extend) {
    const std::vector<HeroTemplate> heroes = LoadHeroTemplates(assetsDir / "templates" / "heroes.json");
    const figure_file::FigureAssets figures = figure_file::LoadFigureAssets(assetsDir);
    std::vector<ps::Prefab> prefabs;
    prefabs.reserve(heroes.size());
    for (const HeroTemplate& hero : heroes)
        prefabs.push_back(
            MakeHeroPrefab(hero, figure_file::LoadAnimator(assetsDir, hero.animator), figures, extend));
    return prefabs;
}

}  // namespace ps
