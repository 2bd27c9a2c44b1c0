#pragma once
// How a figure is drawn, as authored in the templates: colours ("#RRGGBB" or "#RRGGBBAA") and
// proportions in world units.
#include <string>
#include <tuple>

#include "platform/json/json_record.h"

namespace ps {

/// The shape family a template is drawn as.
enum class FigureKind : int32_t {
    Human = 0,   ///< head, body, arms and legs (hero, enemies, boss, allies)
    Chest = 1,   ///< a chest with a lid
    Spikes = 2,  ///< a spike trap
    Weapon = 3,  ///< a weapon on a stand
    Key = 4,     ///< a floating key
    Potion = 5,  ///< a floating bottle
};
constexpr bool JsonEnumInRange(FigureKind k) {
    return static_cast<int32_t>(k) >= 0 && static_cast<int32_t>(k) <= 5;
}

/// Model of a carried or displayed weapon.
enum class WeaponShape : int32_t {
    None = 0,
    Sword = 1,
    Axe = 2,
    Hammer = 3,
    Dagger = 4,
    Club = 5,
    Spear = 6,
    Katana = 7,
    Trident = 8
};
constexpr bool JsonEnumInRange(WeaponShape s) {
    return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) <= 8;
}

struct FigureLook {
    FigureKind kind = FigureKind::Human;
    float height = 2.4f;  ///< feet to the top of the head (items: overall size)
    float bulk = 1;       ///< width factor of body and limbs
    std::string skin = "#F2C29B";
    std::string primary = "#3D7BD9";    ///< shirt, chest wood, bottle glass, blade
    std::string secondary = "#2E3A59";  ///< trousers, chest bands, liquid, handle
    std::string accent = "#3B2416";     ///< hair, horns, gold, gem
    std::string outline = "#1B1B24";
    bool horns = false;                      ///< a horned head (bosses, brutes)
    bool helmet = false;                     ///< a round helmet instead of hair
    bool captive = false;                    ///< hands tied behind a cage (allies)
    WeaponShape weapon = WeaponShape::None;  ///< held in the right hand (enemies) or shown (pickups)
    std::string weaponColor = "#C9D3DD";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"kind", &FigureLook::kind},
                          ps::json::Field{"height", &FigureLook::height},
                          ps::json::Field{"bulk", &FigureLook::bulk},
                          ps::json::Field{"skin", &FigureLook::skin},
                          ps::json::Field{"primary", &FigureLook::primary},
                          ps::json::Field{"secondary", &FigureLook::secondary},
                          ps::json::Field{"accent", &FigureLook::accent},
                          ps::json::Field{"outline", &FigureLook::outline},
                          ps::json::Field{"horns", &FigureLook::horns},
                          ps::json::Field{"helmet", &FigureLook::helmet},
                          ps::json::Field{"captive", &FigureLook::captive},
                          ps::json::Field{"weapon", &FigureLook::weapon},
                          ps::json::Field{"weaponColor", &FigureLook::weaponColor}};
    }
};

/// A world label above a figure.
struct LabelLook {
    float size = 1.3f;  ///< em height, world units
    float y = 3.0f;     ///< above the figure's feet
    std::string color = "#FFFFFF";
    std::string shadow = "#1B1B24D0";  ///< drop shadow under the outline
    /// Ring around every glyph: black keeps the template's blue and red (and white, gold) at 4.5:1 or
    /// more against it, whatever wall, sky or figure is behind.
    std::string outline = "#000000";

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"size", &LabelLook::size}, ps::json::Field{"y", &LabelLook::y},
                          ps::json::Field{"color", &LabelLook::color},
                          ps::json::Field{"shadow", &LabelLook::shadow},
                          ps::json::Field{"outline", &LabelLook::outline}};
    }
};

}  // namespace ps
