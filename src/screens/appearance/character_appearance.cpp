#include "screens/appearance/character_appearance.h"

#include "battle/controllers/character.h"
#include "battle/looks/figure_builder.h"
#include "battle/looks/figure_paint.h"
#include "battle/looks/figure_pose.h"
#include "data/game_data_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "screens/appearance/appearance_library.h"

namespace ps {

void ArmorSet::ActivateArmor(bool flag) const {
    for (FigurePaint* piece : armorPieces)
        if (piece) piece->gameObject().SetActive(flag);
}

void ArmorSet::ChangeArmorMaterial(const FigureMaterial* mat) const {
    for (FigurePaint* piece : armorPieces)
        if (piece) piece->Apply(mat);
}

void Weapon::DisableWeapon() const {
    if (weapon) weapon->gameObject().SetActive(false);
}

void Weapon::EquipWeapon(Animator* animator, bool flag) const {
    if (weapon) weapon->gameObject().SetActive(flag);
    // Written only when a weapon is shown, so hiding one leaves the previous type in the animator.
    if (animator && flag) animator->SetFloat("WeaponType", static_cast<float>(weaponType));
}

void Weapon::ChangeWeaponMaterial(const FigureMaterial* mat) const {
    if (weapon) weapon->Apply(mat);
}

// A failed search is not remembered: while there is no manager, each call searches the scene
// again.
GameDataManager* CharacterAppearance::Data() {
    if (!dataService) dataService = scene().FindObjectOfType<GameDataManager>(true);
    return dataService;
}

// Gives nullptr without a dictionary or library, for a skin with no material name, and for a name
// the library lacks; callers hand that nullptr on to the paints.
const FigureMaterial* CharacterAppearance::MaterialOf(const std::string& skinId) const {
    if (!skinDic || !library) return nullptr;
    const std::string* name = skinDic->GetSkinMaterial(skinId);
    return name ? library->Material(*name) : nullptr;
}

void CharacterAppearance::OnEnable() {
    SetSelectedEquipment();
    if (GameDataManager* data = Data()) currentMat = MaterialOf(data->PlayerSelectedSkin());
}

void CharacterAppearance::SetSelectedEquipment() {
    GameDataManager* data = Data();
    if (!data) return;
    // The weapon is painted with the old currentMat here, which the skin step then corrects on all
    // weapons. Armor can come last because that step also paints hidden pieces.
    TryWeapon(data->PlayerSelectedWeapon());
    log::Info("set weapon " + data->PlayerSelectedWeapon());
    TrySkinByString(data->PlayerSelectedSkin());
    TryArmor(data->PlayerSelectedArmor());
}

void CharacterAppearance::TrySkinByString(const std::string& skinId) {
    SetSkinMaterial(MaterialOf(skinId));
}

void CharacterAppearance::SetSkinMaterial(const FigureMaterial* mat) {
    for (FigurePaint* paint : renderer)
        if (paint) paint->Apply(mat);
    for (const ArmorSet& set : armorSets) set.ChangeArmorMaterial(mat);
    for (const Weapon& w : weapons) w.ChangeWeaponMaterial(mat);
    currentMat = mat;
}

void CharacterAppearance::SetSkinByString(const std::string& skinId) {
    TrySkinByString(skinId);
    if (GameDataManager* data = Data()) data->ChangeSkin(skinId);
}

void CharacterAppearance::SetDefaultSkin() {
    SetSkinByString("Default");
}

// An id that matches no set hides them all, so "Default" leaves the figure bare unless a set
// carries that id.
void CharacterAppearance::TryArmor(const std::string& armorId) {
    for (const ArmorSet& set : armorSets) set.ActivateArmor(set.armorId == armorId);
}

void CharacterAppearance::SetArmor(const std::string& armorId) {
    TryArmor(armorId);
    if (GameDataManager* data = Data()) data->ChangeArmor(armorId);
}

void CharacterAppearance::RemoveArmor() {
    for (const ArmorSet& set : armorSets) set.ActivateArmor(false);
    SetArmor("Default");
}

// Shows every weapon with this id and hides the rest. An unknown id hides them all and leaves the
// animator's type as it was.
void CharacterAppearance::TryWeapon(const std::string& weaponId) {
    for (const Weapon& w : weapons) {
        if (w.weaponId == weaponId) {
            w.EquipWeapon(characterAnimator, true);
            w.ChangeWeaponMaterial(currentMat);
        } else {
            w.DisableWeapon();
        }
    }
}

// Unlike TryWeapon, stops at the first match, whose type goes to the manager with the id. An
// unknown id leaves the figure unarmed and the manager is not told.
void CharacterAppearance::SetWeapon(const std::string& weaponId) {
    for (const Weapon& w : weapons) w.DisableWeapon();
    for (const Weapon& w : weapons) {
        if (w.weaponId != weaponId) continue;
        w.EquipWeapon(characterAnimator, true);
        w.ChangeWeaponMaterial(currentMat);
        if (GameDataManager* data = Data()) data->ChangeWeapon(weaponId, w.weaponType);
        return;
    }
}

void CharacterAppearance::RemoveWeapon() {
    for (const Weapon& w : weapons) w.DisableWeapon();
    SetWeapon("Default");
}

// The component keeps a plain pointer to the library, which must therefore outlive it. The part
// lists are filled after AddComponent, so an OnEnable that runs during that call finds them empty.
CharacterAppearance& DressHero(GameObject& root, const AppearanceLibrary& library, Animator* animator,
                               const std::vector<GameObject*>& weaponModels) {
    auto& appearance = root.AddComponent<CharacterAppearance>();
    appearance.library = &library;
    appearance.skinDic = library.skins;
    appearance.characterAnimator = animator;
    if (auto* body = root.GetComponent<FigurePaint>()) appearance.renderer.push_back(body);
    for (const FigureArmor& armor : library.figures.art->armors) {
        ArmorSet set{armor.id, BuildArmorPieces(root, *library.figures.art, armor, library.hero.look)};
        // Hidden until TryArmor picks a set, otherwise all armors would show at once on a root
        // that is still inactive.
        set.ActivateArmor(false);
        appearance.armorSets.push_back(std::move(set));
    }
    for (GameObject* model : weaponModels) {
        if (!model) continue;
        const auto type = library.weaponTypes.find(model->name);
        // The model's object name serves as its weapon id, so it must match the ids used in the
        // selection and in weaponTypes. A model without a FigurePaint is stored with nullptr, and
        // the Weapon methods then skip it.
        appearance.weapons.push_back({model->name, model->GetComponent<FigurePaint>(),
                                      type == library.weaponTypes.end() ? 0 : type->second});
    }
    // Enabled before its pieces were in place: apply the selection now that they are.
    if (appearance.isActiveAndEnabled()) appearance.OnEnable();
    return appearance;
}

void DressBattleHero(GameObject& hero, const AppearanceLibrary& library) {
    if (auto* character = hero.GetComponent<Character>())
        DressHero(hero, library, hero.GetComponent<Animator>(), character->equipments);
}

CharacterAppearance& DressFigure(GameObject& root, const FigureRig& rig, const AppearanceLibrary& library,
                                 Animator* animator) {
    std::vector<GameObject*> models;
    for (const EquipmentLook& e : library.hero.equipments) {
        GameObject& model = BuildWeaponModel(*rig.hand, *library.figures.art, e.Id, e.shape,
                                             ParseHexColor(e.color), rig.height * 0.45f);
        model.SetActive(false);
        models.push_back(&model);
    }
    return DressHero(root, library, animator, models);
}

GameObject& BuildDressedHero(Transform& parent, const AppearanceLibrary& library, std::string_view name) {
    GameObject& root = parent.gameObject().scene().CreateObject(std::string(name), &parent);
    root.SetActive(false);
    FigureLook look = library.hero.look;
    look.weapon = WeaponShape::None;
    const FigureRig rig =
        BuildFigure(root, *library.figures.art, look, {.ragdoll = false, .bodyLayer = root.layer()});
    auto& animator = root.AddComponent<Animator>();
    animator.SetController(library.heroAnimator);
    auto& pose = root.AddComponent<FigurePose>();
    pose.rig = rig;
    pose.animator = &animator;
    pose.poses = library.figures.poses;
    DressFigure(root, rig, library, &animator);
    root.SetActive(true);
    return root;
}

}  // namespace ps
