#include "screens/victory_wheel/victory_wheel_look.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/victory_wheel/victory_wheel.h"
#include "screens/widgets/icon_look.h"

namespace ps {

namespace {

constexpr std::array<ps::Color, 8> kWedgeColours = {
    ps::Color::Hex(0xff5a5f), ps::Color::Hex(0xffb400), ps::Color::Hex(0x3ecf8e), ps::Color::Hex(0x3a86ff),
    ps::Color::Hex(0x8338ec), ps::Color::Hex(0xff006e), ps::Color::Hex(0x00bbf9), ps::Color::Hex(0xffd60a)};
constexpr ps::Color kRimColour = ps::Color::Hex(0x2b2d42);
constexpr ps::Color kHubColour = ps::Color::Hex(0xfff3c4);
constexpr ps::Color kPointerColour = ps::Color::Hex(0xffffff);
constexpr ps::Color kGoldColour = ps::Color::Hex(0xffd166);

ps::GameObject& Element(ps::Scene& scene, const std::string& name, ps::Transform& parent,
                        ps::Vector2 position, ps::Vector2 size) {
    ps::GameObject& object = scene.CreateObject(name, &parent);
    ps::ui::EnsureRectTransform(object).SetSpec({.anchoredPosition = position, .sizeDelta = size});
    return object;
}

ps::ui::Image& Disc(ps::Scene& scene, const std::string& name, ps::Transform& parent, float diameter,
                    ps::Color colour) {
    ps::ui::Image& image =
        Element(scene, name, parent, {}, {diameter, diameter}).AddComponent<ps::ui::Image>();
    image.SetShape(ps::ui::ImageShape::Circle);
    image.SetColor(colour);
    image.SetRaycastTarget(false);
    return image;
}

ps::ui::Text& Label(ps::GameObject& object, std::string text, float fontSize, ps::Color colour) {
    ps::ui::Text& label = object.AddComponent<ps::ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

VictoryWheel& BuildVictoryWheel(ps::Transform& parent, std::vector<VictoryWheelSlot> slots,
                                const VictoryWheelLookDef& def) {
    ps::Scene& scene = parent.gameObject().scene();
    const float d = def.diameter;
    ps::GameObject& frame = Element(scene, "Victory Wheel", parent, def.position, {d, d});
    Disc(scene, "Rim", frame.transform(), d * 1.06f, kRimColour);

    // The value ends a little right of the centre with a coin after it, so "+ 100" and its coin sit
    // centred together under the wheel.
    const float coin = def.valueFontSize * 0.8f, valueEnd = coin * 0.45f;
    ps::GameObject& valueObject =
        Element(scene, "Value", frame.transform(), {valueEnd - d * 0.5f, -d * 0.5f - def.valueFontSize},
                {d, def.valueFontSize * 1.3f});
    ps::ui::Text& value = Label(valueObject, {}, def.valueFontSize, kGoldColour);
    value.SetAlignment(ps::ui::TextAlignment::MiddleRight);
    AddIcon(valueObject, IconKind::Coin,
            {.anchorMin = {1, 0.5f},
             .anchorMax = {1, 0.5f},
             .anchoredPosition = {coin * 0.7f, 0},
             .sizeDelta = {coin, coin}});

    VictoryWheel* wheel = nullptr;
    ps::GameObject& turning = scene.CreateObject("Wheel", &frame.transform(), [&](ps::GameObject& object) {
        ps::ui::EnsureRectTransform(object).SetSpec({.sizeDelta = {d, d}});
        wheel = &object.AddComponent<VictoryWheel>();
        wheel->spinSpeed = def.spinSpeed;
        wheel->axis = {0, 0, def.clockwise ? -1.0f : 1.0f};
        wheel->valueText = {&value};
        wheel->slots = std::move(slots);
    });

    // Slot k sits where the pointer at the top reads it when the wheel's z angle is 45 (k - 1):
    // 45 (k - 1) degrees clockwise from the top in the wheel's own space.
    for (int k = 1; k <= 8; ++k) {
        const float centre = 90.0f - 45.0f * static_cast<float>(k - 1);  // counter-clockwise from +x
        ps::ui::Image& wedge = Disc(scene, "Slot " + std::to_string(k), turning.transform(), d * 0.98f,
                                    kWedgeColours[static_cast<size_t>(k - 1)]);
        wedge.SetFillMethod(ps::ui::FillMethod::Radial360);
        wedge.SetFillOrigin(ps::ui::FillOrigin::Top);
        wedge.SetFillClockwise(true);
        wedge.SetFillAmount(1.0f / 8.0f);
        // The fill covers 45 degrees clockwise from the top (centred on 67.5); turn it onto its slot.
        wedge.transform().SetLocalEulerAngles({0, 0, centre - 67.5f});

        const float radians = centre * ps::kDeg2Rad, radius = d * 0.33f;
        ps::GameObject& labelObject =
            Element(scene, "Multiplier " + std::to_string(k), turning.transform(),
                    {std::cos(radians) * radius, std::sin(radians) * radius}, {d * 0.3f, d * 0.14f});
        labelObject.transform().SetLocalEulerAngles({0, 0, centre - 90.0f});  // reads upright at the pointer
        Label(labelObject, "x" + std::to_string(wheel->GetMultiplierFromIndex(k)), d * 0.085f,
              ps::Color::White());
    }

    Disc(scene, "Hub", frame.transform(), d * 0.16f, kHubColour);
    ps::GameObject& pointer =
        Element(scene, "Pointer", frame.transform(), {0, d * 0.5f}, {d * 0.11f, d * 0.11f});
    pointer.transform().SetLocalEulerAngles({0, 0, 45});
    ps::ui::Image& tip = pointer.AddComponent<ps::ui::Image>();
    tip.SetShape(ps::ui::ImageShape::RoundedRect);
    tip.SetCornerRadius(d * 0.01f);
    tip.SetColor(kPointerColour);
    tip.SetRaycastTarget(false);
    return *wheel;
}

}  // namespace ps
