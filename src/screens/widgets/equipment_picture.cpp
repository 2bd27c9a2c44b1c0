#include "screens/widgets/equipment_picture.h"

#include "battle/looks/figure_builder.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace ps {

namespace {

/// The plain figure armor is shown on: the hero's shape in stone greys.
FigureLook MannequinLook(const FigureLook& hero) {
    FigureLook look = hero;
    look.skin = "#E3E7ED";
    look.primary = "#CBD2DC";
    look.secondary = "#B4BCC7";
    look.accent = "#B4BCC7";
    look.outline = "#6F7A89";
    look.weapon = WeaponShape::None;
    return look;
}

}  // namespace

void EquipmentPicture::SetItem(std::string_view itemId, std::optional<EquipmentKind> kind) {
    itemId_ = std::string(itemId);
    kind_ = kind;
    Rebuild();
}

void EquipmentPicture::Rebuild() {
    if (model_) {
        scene().Destroy(*model_);
        model_ = nullptr;
    }
    // Drops the base class's pointers to the old model's shapes. It happens before the early
    // returns, so an empty or unknown id leaves nothing to draw.
    SetFigure(nullptr);
    if (itemId_.empty()) {
        kind_.reset();
        return;
    }
    try {
        const AppearanceLibrary& lib = library ? *library : AppearanceLibrary::Default();
        if (!kind_) kind_ = lib.KindOf(itemId_);
        if (!kind_) return;
        const FigureArt& art = *lib.figures.art;
        GameObject& root = scene().CreateObject("Picture " + itemId_, &transform());
        // Stored before anything is built, so that if building throws halfway the next Rebuild can
        // still destroy the root.
        model_ = &root;
        switch (*kind_) {
            case EquipmentKind::Weapon: {
                const EquipmentLook* look = lib.WeaponLook(itemId_);
                // A weapon without a look leaves the root empty, and FigureView draws nothing for
                // a figure without shapes.
                if (!look) break;
                GameObject& holder = scene().CreateObject("Holder", &root.transform());
                // The tilt sits on a holder because FigureView measures shapes relative to the
                // root; a rotation of the root itself would cancel out.
                holder.transform().SetLocalEulerAngles({0, 0, -40});
                BuildWeaponModel(holder.transform(), art, itemId_, look->shape, ParseHexColor(look->color),
                                 2);
                break;
            }
            case EquipmentKind::Armor: {
                const FigureLook look = MannequinLook(lib.hero.look);
                BuildFigure(root, art, look, {.ragdoll = false, .bodyLayer = root.layer()});
                if (const FigureArmor* armor = art.Armor(itemId_)) BuildArmorPieces(root, art, *armor, look);
                break;
            }
            case EquipmentKind::Skin: {
                FigureLook look = lib.hero.look;
                // Removed on the copy of the look, so the library's hero keeps its weapon.
                look.weapon = WeaponShape::None;
                BuildFigure(root, art, look, {.ragdoll = false, .bodyLayer = root.layer()});
                const std::string* name = lib.skins ? lib.skins->GetSkinMaterial(itemId_) : nullptr;
                if (auto* paint = root.GetComponent<FigurePaint>())
                    paint->Apply(name ? lib.Material(*name) : nullptr);
                break;
            }
        }
        // Has to come last: SetFigure collects the shapes that exist now and takes them out of the
        // world. A shape added later would be missing from the picture.
        SetFigure(&root);
    } catch (const std::exception& e) {
        // A failure is logged and goes no further, so one bad item does not stop the screen that
        // shows it. The view then has no figure.
        log::Error("The picture of \"" + itemId_ + "\" cannot be drawn: " + e.what());
    }
}

EquipmentPicture& AddEquipmentPicture(GameObject& object, std::string_view itemId,
                                      std::optional<EquipmentKind> kind) {
    ui::EnsureRectTransform(object);
    auto& picture = object.AddComponent<EquipmentPicture>();
    picture.SetItem(itemId, kind);
    return picture;
}

}  // namespace ps
