#pragma once
// How a hero figure is dressed: a skin (one material over the body, the armor pieces and the
// weapons), an armor set (pieces shown or hidden together) and a weapon (one model shown, the
// others hidden, its type passed to the animator's "WeaponType").
//
// The Try operations preview on this model only; the Set and Remove operations also record the
// choice through the GameDataManager, which saves it and raises onSelectSkin / onSelectArmor /
// onSelectWeapon. Enabling the model applies the recorded selection again, so a preview lasts until
// the next operation or the next time the model is shown.
//
//     ps::GameObject& hero = ps::BuildDressedHero(parent, ps::AppearanceLibrary::Default(), "Hero");
//     auto& look = *hero.GetComponent<ps::CharacterAppearance>();
//     look.TrySkinByString("Ninja");   // preview
//     look.SetArmor("Plate");          // recorded
//     look.RemoveWeapon();             // back to "Default", recorded
//
// The battle hero gets the same component through DressHero on its prefab (its weapon models are
// the Character's equipments).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/skin_data.h"
#include "platform/core/component.h"

namespace ps {

class GameDataManager;

class Animator;
class FigurePaint;
struct FigureMaterial;
class GameObject;
class Transform;
class AppearanceLibrary;
struct FigureRig;

/// The pieces of one armor, shown or hidden together.
struct ArmorSet {
    std::string armorId;
    std::vector<FigurePaint*> armorPieces;  ///< one object per figure part it covers

    /// Shows or hides the object of every piece.
    void ActivateArmor(bool flag) const;
    /// Paints every piece in `mat` (none: the pieces' own colours).
    void ChangeArmorMaterial(const FigureMaterial* mat) const;
};

/// One weapon model of the figure.
struct Weapon {
    std::string weaponId;
    FigurePaint* weapon = nullptr;
    int32_t weaponType = 0;  ///< the animator's weapon kind

    void DisableWeapon() const;
    /// Shows or hides the model; shown with an animator, sets its "WeaponType" float.
    void EquipWeapon(Animator* animator, bool flag) const;
    void ChangeWeaponMaterial(const FigureMaterial* mat) const;
};

class CharacterAppearance : public Component {
  public:
    std::vector<FigurePaint*> renderer;  ///< the body's painted shapes
    std::shared_ptr<const SkinDictionary> skinDic;
    std::vector<ArmorSet> armorSets;
    std::vector<Weapon> weapons;
    Animator* characterAnimator = nullptr;
    const FigureMaterial* currentMat = nullptr;
    /// Where choices are read and recorded; found in the scene when not set. None: nothing is
    /// applied on enable and nothing recorded.
    GameDataManager* dataService = nullptr;
    /// The materials the dictionary's names refer to.
    const AppearanceLibrary* library = nullptr;

    /// Applies the recorded selection (weapon, skin, armor).
    void OnEnable() override;

    /// Previews the recorded weapon, skin and armor, in this order.
    void SetSelectedEquipment();
    void TrySkinByString(const std::string& skinId);
    void TrySkin(const std::string& skinId) { TrySkinByString(skinId); }
    void TrySkin(const FigureMaterial* mat) { SetSkinMaterial(mat); }
    /// `mat` on the body, every armor piece and every weapon, shown or not.
    void SetSkinMaterial(const FigureMaterial* mat);
    void SetSkinByString(const std::string& skinId);
    void SetDefaultSkin();
    /// Shows exactly the armor set(s) named `armorId`.
    void TryArmor(const std::string& armorId);
    void SetArmor(const std::string& armorId);
    void RemoveArmor();
    /// Shows the weapon(s) named `weaponId` in the current material, hides the others.
    void TryWeapon(const std::string& weaponId);
    /// Shows the first weapon named `weaponId` and records it with its type; none matching: all
    /// hidden, nothing recorded.
    void SetWeapon(const std::string& weaponId);
    void RemoveWeapon();

    /// The material of `skinId` through the dictionary; nullptr when the skin has none.
    const FigureMaterial* MaterialOf(const std::string& skinId) const;

  private:
    GameDataManager* Data();
};

/// Builds the armor pieces of every armor of `library` on the human figure under `root` (hidden),
/// collects its body paint and the weapon models `weaponModels` (named by weapon id), and adds a
/// CharacterAppearance driving `animator`.
CharacterAppearance& DressHero(GameObject& root, const AppearanceLibrary& library, Animator* animator,
                               const std::vector<GameObject*>& weaponModels);

/// DressHero for a battle hero prefab: its animator and its Character's weapon models. Nothing for an
/// object without a Character.
void DressBattleHero(GameObject& hero, const AppearanceLibrary& library);

/// DressHero for a figure built from the library's hero look (`rig` its parts, the weapons not yet
/// built): every weapon model of the hero in `rig`'s hand, hidden, and the appearance. Without an
/// animator the weapon's kind is not passed on (a figure whose animations hold no weapon).
CharacterAppearance& DressFigure(GameObject& root, const FigureRig& rig, const AppearanceLibrary& library,
                                 Animator* animator);

/// A hero figure (the library's hero look, no ragdoll) called `name` under `parent`, with every
/// weapon model and armor set, its animator (idling) and pose, and its CharacterAppearance; feet at
/// the origin.
GameObject& BuildDressedHero(Transform& parent, const AppearanceLibrary& library, std::string_view name);

}  // namespace ps
