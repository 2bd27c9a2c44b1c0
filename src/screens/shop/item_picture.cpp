/*
 * Draws the picture of a shop item from plain tinted shapes. BuildItemPicture makes an outer
 * object that takes the requested rectangle and an inner one scaled to fit it, then hands the
 * inner one to the drawing function for the item's kind. Those functions add shapes through Part
 * in fixed 100 x 100 coordinates, so they need not know the final size. Skins take their colour
 * from the dictionary, armor and weapons from ItemColour.
 */
#include "screens/shop/item_picture.h"

#include "model/skin_data.h"
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/shop/shop_appearance.h"

namespace ps {

namespace {

constexpr ps::Color kFace = ps::Color::Hex(0xf4c095);
constexpr ps::Color kSteel = ps::Color::Hex(0xcfd8dc);
constexpr ps::Color kWood = ps::Color::Hex(0x8d5524);

// Scales the three colour channels and leaves alpha alone; with the default factor a channel of
// 0.5 becomes 0.35.
ps::Color Darker(ps::Color c, float f = 0.7f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A shape in the picture's 100 x 100 space (origin at the centre), turned by `degrees`.
void Part(GameObject& picture, const char* name, Vector2 at, Vector2 size, ui::ImageShape shape,
          ps::Color colour, float corner = 0, float degrees = 0) {
    picture.scene().CreateObject(name, &picture.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = at, .sizeDelta = size});
        if (degrees != 0) o.transform().SetLocalEulerAngles({0, 0, degrees});
        auto& image = o.AddComponent<ui::Image>();
        image.SetShape(shape);
        image.SetColor(colour);
        image.SetCornerRadius(corner);
        image.SetRaycastTarget(false);
    });
}

void DrawSkin(GameObject& p, ps::Color colour) {
    // The parts overlap so that no gap shows: the head spans y from -4 to 40, the collar from -11
    // to -1 bridges it and the body, whose top is at -3, and the hair from 29 to 43 covers the
    // crown.
    Part(p, "Body", {0, -28}, {70, 50}, ui::ImageShape::RoundedRect, colour, 22);
    Part(p, "Collar", {0, -6}, {30, 10}, ui::ImageShape::RoundedRect, Darker(colour), 5);
    Part(p, "Head", {0, 18}, {44, 44}, ui::ImageShape::Circle, kFace);
    Part(p, "Hair", {0, 36}, {46, 14}, ui::ImageShape::RoundedRect, Darker(colour, 0.5f), 7);
    Part(p, "EyeLeft", {-8, 18}, {6, 6}, ui::ImageShape::Circle, ps::Color::Hex(0x263238));
    Part(p, "EyeRight", {8, 18}, {6, 6}, ui::ImageShape::Circle, ps::Color::Hex(0x263238));
}

void DrawArmor(GameObject& p, ps::Color colour) {
    // The shoulders are created before the plate and run under it: the left one spans x from -46
    // to -14, and the plate begins at -28.
    Part(p, "ShoulderLeft", {-30, 22}, {32, 26}, ui::ImageShape::Circle, Darker(colour, 0.8f));
    Part(p, "ShoulderRight", {30, 22}, {32, 26}, ui::ImageShape::Circle, Darker(colour, 0.8f));
    Part(p, "Plate", {0, -2}, {56, 70}, ui::ImageShape::RoundedRect, colour, 16);
    Part(p, "Ridge", {0, 0}, {8, 56}, ui::ImageShape::RoundedRect, Darker(colour), 4);
    Part(p, "Belt", {0, -30}, {58, 10}, ui::ImageShape::RoundedRect, kWood, 4);
}

void DrawWeapon(GameObject& p, const std::string& id, ps::Color colour) {
    // The handle runs corner to corner; the head depends on the weapon.
    Part(p, "Handle", {0, 0}, {10, 86}, ui::ImageShape::RoundedRect, kWood, 5, -40);
    // ItemColour takes the same hash modulo 8, so shape and colour are linked: a hash of 13 gives
    // variant 1 and colour entry 5, and variant 1 only ever meets entries 1 and 5. std::hash
    // promises equal results only within one run, so the variant must not be stored.
    const unsigned variant = static_cast<unsigned>(std::hash<std::string>{}(id) % 4);
    switch (variant) {
        case 0:  // blade
            Part(p, "Blade", {10, 12}, {16, 66}, ui::ImageShape::RoundedRect, kSteel, 6, -40);
            Part(p, "Guard", {-8, -10}, {36, 8}, ui::ImageShape::RoundedRect, colour, 4, -40);
            break;
        case 1:  // axe head
            Part(p, "Head", {22, 24}, {40, 30}, ui::ImageShape::RoundedRect, kSteel, 12, -40);
            Part(p, "Edge", {30, 30}, {12, 32}, ui::ImageShape::RoundedRect, colour, 6, -40);
            break;
        case 2:  // hammer head
            Part(p, "Head", {24, 26}, {48, 28}, ui::ImageShape::RoundedRect, colour, 6, 50);
            break;
        default:  // spear tip
            Part(p, "Tip", {28, 34}, {20, 20}, ui::ImageShape::RoundedRect, kSteel, 2, 5);
            Part(p, "Band", {18, 22}, {18, 8}, ui::ImageShape::RoundedRect, colour, 3, -40);
            break;
    }
}

}  // namespace

GameObject& BuildItemPicture(GameObject& parent, EquipmentToggle::EquipmentType type, const std::string& id,
                             const SkinDictionary& skins, const ui::RectSpec& rectSpec) {
    GameObject& picture = parent.scene().CreateObject(
        "Picture", &parent.transform(), [&](GameObject& o) { ui::EnsureRectTransform(o).SetSpec(rectSpec); });
    // Parts are laid out for 100 x 100; the picture's scale fits them to its size.
    const float scale = std::min(rectSpec.sizeDelta.x, rectSpec.sizeDelta.y) / 100.0f;
    // The shorter side decides, so a 200 x 150 rectangle gives a scale of 1.5 and the art stays
    // undistorted. The size must be given in sizeDelta itself; a stretched rectangle with a zero
    // sizeDelta would scale the art to nothing.
    GameObject& art = parent.scene().CreateObject("Art", &picture.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.sizeDelta = {100, 100}});
        o.transform().SetLocalScale({scale, scale, 1});
    });
    switch (type) {
        case EquipmentToggle::EquipmentType::Skin:
            DrawSkin(art, skins.GetPrimaryColor(id));
            break;
        case EquipmentToggle::EquipmentType::Armor:
            DrawArmor(art, ItemColour(id));
            break;
        case EquipmentToggle::EquipmentType::Weapon:
            DrawWeapon(art, id, ItemColour(id));
            break;
    }
    return picture;
}

}  // namespace ps
