#include "screens/widgets/icon_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/animated_ui_button.h"

namespace ps {

namespace {

using ps::ui::ImageShape;

constexpr ps::Color kWhite = ps::Color::White();

// One shape of an icon, placed in units of the icon's side around its centre.
void Part(ps::GameObject& icon, float side, const char* name, ImageShape shape, ps::Vector2 centre,
          ps::Vector2 size, ps::Color colour, float degrees = 0, float roundness = 0.5f) {
    icon.scene().CreateObject(name, &icon.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec({.anchoredPosition = {centre.x * side, centre.y * side},
                                                .sizeDelta = {size.x * side, size.y * side}});
        auto& image = o.AddComponent<ps::ui::Image>();
        image.SetShape(shape);
        // The radius is a share of the shorter side, so the default roundness of 0.5 gives a bar
        // fully round ends, while 0.24 gives a panel soft corners.
        if (shape == ImageShape::RoundedRect)
            image.SetCornerRadius(std::min(size.x, size.y) * side * roundness);
        image.SetColor(colour);
        // The shapes must not take touches, or an icon on a button would catch the press meant for
        // the button.
        image.SetRaycastTarget(false);
        if (degrees != 0) o.transform().SetLocalEulerAngles({0, 0, degrees});
    });
}

// A play mark pointing right, centred on `centre`, `height` tall, in `colour` on `ground`: the right
// half of a square turned on its corner, stretched wider by a scaled holder.
void PlayMark(ps::GameObject& icon, float side, ps::Vector2 centre, float height, ps::Color colour,
              ps::Color ground) {
    constexpr float kStretch = 1.6f;  // width of the mark over half its height
    icon.scene().CreateObject("Play", &icon.transform(), [&](ps::GameObject& holder) {
        const float half = height * 0.5f;
        // A triangle's centroid lies a third of its width from its base, so the holder moves left
        // by that much to balance the mark on `centre`. With height 0.42 the mark is 0.336 wide
        // and the shift is 0.112.
        ps::ui::EnsureRectTransform(holder).SetSpec(
            {.anchoredPosition = {(centre.x - half * kStretch / 3) * side, centre.y * side},
             .sizeDelta = {side, side}});
        // The stretch sits on the holder because it must act after the square's turn. On the
        // square itself it would lengthen two sides and give a tilted rectangle instead of a wider
        // point.
        holder.transform().SetLocalScale({kStretch, 1, 1});
        // Turned by 45 degrees, a square is as tall as its diagonal, so the side is the height
        // over the root of 2: 0.42 gives about 0.297.
        const float square = height / std::sqrt(2.0f);
        Part(holder, side, "Mark", ImageShape::Rect, {0, 0}, {square, square}, colour, 45);
        // Covers the left half: its right edge falls exactly on the middle of the square, and it
        // reaches slightly past the other corners so that no sliver of colour shows.
        Part(holder, side, "Cut", ImageShape::Rect, {-half * 0.56f, 0}, {half * 1.12f, height * 1.06f},
             ground);
    });
}

void DrawIcon(ps::GameObject& icon, IconKind kind, float s, ps::Color ground) {
    switch (kind) {
        case IconKind::Coin:
            Part(icon, s, "Rim", ImageShape::Circle, {0, 0}, {1, 1}, ps::Color::Hex(0xC98A12));
            Part(icon, s, "Face", ImageShape::Circle, {0, 0.03f}, {0.86f, 0.86f}, ps::Color::Hex(0xF7C531));
            Part(icon, s, "Mark", ImageShape::RoundedRect, {0, 0.03f}, {0.18f, 0.5f},
                 ps::Color::Hex(0xC98A12));
            Part(icon, s, "Shine", ImageShape::Circle, {-0.2f, 0.24f}, {0.16f, 0.16f},
                 kWhite.WithAlpha(0.7f));
            break;
        case IconKind::Diamond:
            Part(icon, s, "Stone", ImageShape::Rect, {0, 0}, {0.68f, 0.68f}, ps::Color::Hex(0x39B8E8), 45);
            Part(icon, s, "Facet", ImageShape::Rect, {-0.09f, 0.09f}, {0.3f, 0.3f}, ps::Color::Hex(0xA8E9FF),
                 45);
            break;
        case IconKind::Home:
            Part(icon, s, "Roof", ImageShape::Rect, {0, 0.06f}, {0.6f, 0.6f}, kWhite, 45);
            Part(icon, s, "Walls", ImageShape::Rect, {0, -0.2f}, {0.58f, 0.44f}, kWhite);
            Part(icon, s, "Door", ImageShape::Rect, {0, -0.3f}, {0.16f, 0.24f}, ground);
            break;
        case IconKind::Retry:
            Part(icon, s, "Ring", ImageShape::Circle, {0, 0}, {0.8f, 0.8f}, kWhite);
            Part(icon, s, "Hole", ImageShape::Circle, {0, 0}, {0.5f, 0.5f}, ground);
            Part(icon, s, "Gap", ImageShape::Rect, {0.2f, 0.24f}, {0.34f, 0.34f}, ground);
            Part(icon, s, "Head", ImageShape::Rect, {0.08f, 0.33f}, {0.26f, 0.26f}, kWhite, 45);
            break;
        case IconKind::Skip:
            for (float x : {-0.16f, 0.16f}) {
                Part(icon, s, "Upper", ImageShape::RoundedRect, {x, 0.1f}, {0.4f, 0.13f}, kWhite, -45);
                Part(icon, s, "Lower", ImageShape::RoundedRect, {x, -0.1f}, {0.4f, 0.13f}, kWhite, 45);
            }
            break;
        case IconKind::Right:
            Part(icon, s, "Upper", ImageShape::RoundedRect, {0.04f, 0.13f}, {0.5f, 0.16f}, kWhite, -45);
            Part(icon, s, "Lower", ImageShape::RoundedRect, {0.04f, -0.13f}, {0.5f, 0.16f}, kWhite, 45);
            break;
        case IconKind::Left:
            Part(icon, s, "Upper", ImageShape::RoundedRect, {-0.04f, 0.13f}, {0.5f, 0.16f}, kWhite, 45);
            Part(icon, s, "Lower", ImageShape::RoundedRect, {-0.04f, -0.13f}, {0.5f, 0.16f}, kWhite, -45);
            break;
        case IconKind::Pause:
            for (float x : {-0.17f, 0.17f})
                Part(icon, s, "Bar", ImageShape::RoundedRect, {x, 0}, {0.2f, 0.7f}, kWhite);
            break;
        case IconKind::Close:
            Part(icon, s, "Bar", ImageShape::RoundedRect, {0, 0}, {0.75f, 0.16f}, kWhite, 45);
            Part(icon, s, "Bar", ImageShape::RoundedRect, {0, 0}, {0.75f, 0.16f}, kWhite, -45);
            break;
        case IconKind::Sword:
            Part(icon, s, "Blade", ImageShape::RoundedRect, {0.08f, 0.08f}, {0.2f, 0.8f},
                 ps::Color::Hex(0xE8EEF5), -45);
            Part(icon, s, "Edge", ImageShape::RoundedRect, {0.1f, 0.1f}, {0.05f, 0.66f},
                 ps::Color::Hex(0xA9B7C6), -45);
            Part(icon, s, "Guard", ImageShape::RoundedRect, {-0.17f, -0.17f}, {0.42f, 0.1f},
                 ps::Color::Hex(0xE0A526), -45);
            Part(icon, s, "Grip", ImageShape::RoundedRect, {-0.26f, -0.26f}, {0.09f, 0.22f},
                 ps::Color::Hex(0x7A4A26), -45);
            Part(icon, s, "Pommel", ImageShape::Circle, {-0.34f, -0.34f}, {0.12f, 0.12f},
                 ps::Color::Hex(0xE0A526));
            break;
        case IconKind::Video:
            Part(icon, s, "Screen", ImageShape::RoundedRect, {0, 0}, {1, 0.74f}, kWhite, 0, 0.24f);
            PlayMark(icon, s, {0.02f, 0}, 0.42f, ground, kWhite);
            break;
        case IconKind::Settings:
            for (int tooth = 0; tooth < 4; ++tooth)
                Part(icon, s, "Teeth", ImageShape::Rect, {0, 0}, {0.22f, 0.9f}, kWhite,
                     45.0f * static_cast<float>(tooth));
            Part(icon, s, "Wheel", ImageShape::Circle, {0, 0}, {0.68f, 0.68f}, kWhite);
            Part(icon, s, "Hub", ImageShape::Circle, {0, 0}, {0.28f, 0.28f}, ground);
            break;
    }
}

}  // namespace

ps::GameObject& AddIcon(ps::GameObject& parent, IconKind kind, const ps::ui::RectSpec& rectSpec,
                        ps::Color ground) {
    ps::GameObject& icon = parent.scene().CreateObject("Icon", &parent.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(rectSpec);
    });
    // The shapes are sized from sizeDelta.y alone, so the vertical anchors must coincide; with
    // stretched anchors sizeDelta.y would not be the height.
    DrawIcon(icon, kind, rectSpec.sizeDelta.y, ground);
    return icon;
}

// Meant for one call per button: each call adds another icon and shrinks the caption's font again.
void AddButtonIcon(AnimatedUIButton& button, IconKind kind, ps::Color ground) {
    ps::GameObject& owner = button.gameObject();
    // Reads the size the button has now, so it must have its final rect before this call; the icon
    // does not follow a later resize.
    const ps::Vector2 size = ps::ui::EnsureRectTransform(owner).rect().size();
    // On a button 100 high the icon is 50 across, with its centre 31 below the top edge, which
    // leaves a gap of 6 above it.
    const float side = size.y * 0.5f;
    AddIcon(owner, kind,
            {.anchorMin = {0.5f, 1},
             .anchorMax = {0.5f, 1},
             .anchoredPosition = {0, -side * 0.62f},
             .sizeDelta = {side, side}},
            ground);
    // The caption is found by its object name. A button without such a child just gets the icon.
    if (ps::Transform* caption = owner.transform().Find("Caption")) {
        ps::ui::EnsureRectTransform(caption->gameObject())
            .SetSpec({.anchorMin = {0, 0},
                      .anchorMax = {1, 0.42f},
                      .anchoredPosition = {0, 6},
                      .sizeDelta = {0, 0}});
        if (auto* text = caption->gameObject().GetComponent<ps::ui::Text>())
            text->SetFontSize(text->fontSize() * 0.72f);
    }
}

}  // namespace ps
