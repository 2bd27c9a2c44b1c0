#include "screens/spin/lucky_spin_screen_look.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "screens/lobby/main_screen.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/spin/lucky_wheel.h"
#include "screens/spin/lucky_wheel_slot.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/equipment_picture.h"
#include "screens/widgets/gold_purse.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/pulsing_object.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

constexpr ps::Color kBackground = ps::Color::Hex(0x3c1a78);
constexpr ps::Color kSpinGlow{1, 0.85f, 0.4f, 0.12f};
constexpr ps::Color kRim = ps::Color::Hex(0x2b1055);
constexpr ps::Color kRing = ps::Color::Hex(0xffc93c);
constexpr ps::Color kBulbOn = ps::Color::Hex(0xfff7d6);
constexpr ps::Color kBulbOff = ps::Color::Hex(0xff8c42);
constexpr ps::Color kCoin = ps::Color::Hex(0xffd166);
constexpr ps::Color kCoinInner = ps::Color::Hex(0xf4a300);
constexpr std::array<ps::Color, 2> kSectorColours = {ps::Color::Hex(0xff5a7a), ps::Color::Hex(0x4361ee)};
constexpr float kWheelDiameter = 860;
constexpr float kWheelY = 50;
constexpr float kButtonsY = 370;

// The spin buttons are white images over a coloured sprite, so their dimming tweens run between
// grey and white as the wheel expects.
const ui::Sprite kFreeSpinSprite{.name = "spin_free",
                                 .shape = ui::ImageShape::RoundedRect,
                                 .cornerRadius = 48,
                                 .size = {420, 170},
                                 .color = ps::Color::Hex(0x2ec27e)};
const ui::Sprite kAdsSpinSprite{.name = "spin_ads",
                                .shape = ui::ImageShape::RoundedRect,
                                .cornerRadius = 48,
                                .size = {420, 170},
                                .color = ps::Color::Hex(0xff9f1c)};

ui::RectSpec At(Vector2 position, Vector2 size) {
    return {.anchoredPosition = position, .sizeDelta = size};
}

AnimatedUIButton& SpinButton(GameObject& parent, const char* name, float x, const ui::Sprite& sprite,
                             const char* caption) {
    AnimatedUIButton* button = nullptr;
    GameObject& object = parent.scene().CreateObject(name, &parent.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0.5f, 0},
                                            .anchorMax = {0.5f, 0},
                                            .anchoredPosition = {x, kButtonsY},
                                            .sizeDelta = sprite.size});
        auto& image = o.AddComponent<ui::Image>();
        image.SetSprite(&sprite);
        image.SetColor(ps::Color::White());
        button = &o.AddComponent<AnimatedUIButton>();
        button->transition = CustomTransitionType::Color;
    });
    AddCaption(object, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-40, 0}},
               {caption}, 64);
    return *button;
}

// A sector's prize: coin and amount for gold, a bust in the skin's colour for a skin. The content
// faces outwards along the sector's middle, so it reads upright under the pointer.
LuckyWheelSlot& BuildSlot(GameObject& wheel, int k, float d, const SkinDictionary& skins) {
    const float clockwise = 45.0f * static_cast<float>(k);
    const float radians = (90.0f - clockwise) * kDeg2Rad, radius = d * 0.31f;
    LuckyWheelSlot* slot = nullptr;
    wheel.scene().CreateObject("Slot " + std::to_string(k), &wheel.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec(
            At({std::cos(radians) * radius, std::sin(radians) * radius}, {220, 260}));
        o.transform().SetLocalEulerAngles({0, 0, -clockwise});
        ui::Image& coin = AddShape(o, "IconGold", At({0, 30}, {110, 110}), ui::ImageShape::Circle, kCoin);
        AddShape(coin.gameObject(), "Inner", At({0, 0}, {72, 72}), ui::ImageShape::Circle, kCoinInner);
        AddShape(coin.gameObject(), "Shine", At({-20, 22}, {24, 24}), ui::ImageShape::Circle,
                 {1, 1, 1, 0.6f});
        ui::Text& amount = AddCaption(o, "GoldText", At({0, -62}, {220, 70}), {}, 58);
        ui::Image& swatch =
            AddShape(o, "IconSkin", At({0, 0}, {170, 170}), ui::ImageShape::Circle, ps::Color::White());
        AddShape(swatch.gameObject(), "Inside", At({}, {138, 138}), ui::ImageShape::Circle, {1, 1, 1, 0.85f});
        EquipmentPicture* picture = nullptr;
        o.scene().CreateObject("SkinPicture", &swatch.transform(), [&](GameObject& p) {
            ui::EnsureRectTransform(p).SetSpec(At({0, -4}, {150, 150}));
            picture = &AddEquipmentPicture(p, {}, EquipmentKind::Skin);
            picture->margin = 0.04f;
        });
        slot = &o.AddComponent<LuckyWheelSlot>();
        slot->iconGold = &coin;
        slot->iconSkin = &swatch;
        slot->skinPicture = picture;
        slot->goldText = &amount;
        slot->skinDic = &skins;
    });
    return *slot;
}

// Sector k covers 45 degrees centred on k × 45 clockwise from the top of the wheel.
void BuildSector(GameObject& wheel, int k, float d) {
    // Each wedge is a full circle of the wheel's size with an eighth of it filled, so the wedges
    // share one centre and differ in their turn. Sector 0 fills 0 to 45 degrees clockwise and is
    // turned back by 22.5, ending at -22.5 to 22.5; sector 2 gets 22.5 - 90 = -67.5 and covers
    // 67.5 to 112.5.
    ui::Image& wedge = AddShape(wheel, "Sector " + std::to_string(k), At({}, {d, d}), ui::ImageShape::Circle,
                                kSectorColours[static_cast<size_t>(k % 2)]);
    wedge.SetFillMethod(ui::FillMethod::Radial360);
    wedge.SetFillOrigin(ui::FillOrigin::Top);
    wedge.SetFillClockwise(true);
    wedge.SetFillAmount(1.0f / 8.0f);
    // The fill runs 45 degrees clockwise from the top; turn it back by half a sector onto its place.
    wedge.transform().SetLocalEulerAngles({0, 0, 22.5f - 45.0f * static_cast<float>(k)});
    // A thin divider on the sector's leading edge.
    const float edge = (90.0f - 45.0f * static_cast<float>(k) + 22.5f) * kDeg2Rad;
    // The line's middle sits a quarter of the diameter from the centre and its length is half the
    // diameter: with 860 it is centred at 215, is 430 long and reaches from the centre to the
    // edge. For sector 0 the angle is 112.5 degrees, which is 22.5 to the left of the top.
    ui::Image& line = AddShape(wheel, "Divider " + std::to_string(k),
                               At({std::cos(edge) * d * 0.25f, std::sin(edge) * d * 0.25f}, {d * 0.5f, 8}),
                               ui::ImageShape::Rect, {1, 1, 1, 0.55f});
    line.transform().SetLocalEulerAngles({0, 0, 90.0f - 45.0f * static_cast<float>(k) + 22.5f});
}

LuckyWheel& BuildWheel(GameObject& page, LuckySpinScreen& screen, const SkinDictionary& skins) {
    const float d = kWheelDiameter;
    GameObject& frame = page.scene().CreateObject("Wheel Frame", &page.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec(At({0, kWheelY}, {d, d}));
    });
    AddShape(frame, "Glow", At({}, {d * 1.35f, d * 1.35f}), ui::ImageShape::Circle, kSpinGlow);
    AddShape(frame, "Rim", At({}, {d * 1.12f, d * 1.12f}), ui::ImageShape::Circle, kRim);
    AddShape(frame, "Ring", At({}, {d * 1.06f, d * 1.06f}), ui::ImageShape::Circle, kRing);
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) * 15.0f * kDeg2Rad, r = d * 0.56f;
        AddShape(frame, "Bulb " + std::to_string(i), At({std::cos(a) * r, std::sin(a) * r}, {26, 26}),
                 ui::ImageShape::Circle, i % 2 ? kBulbOff : kBulbOn);
    }

    LuckyWheel* wheel = nullptr;
    frame.scene().CreateObject("Wheel", &frame.transform(), [&](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec(At({}, {d, d}));
        for (int k = 0; k < LuckyWheel::kSlotCount; ++k) BuildSector(o, k, d);
        std::vector<LuckyWheelSlot*> slots;
        slots.reserve(LuckyWheel::kSlotCount);
        for (int k = 0; k < LuckyWheel::kSlotCount; ++k) slots.push_back(&BuildSlot(o, k, d, skins));
        wheel = &o.AddComponent<LuckyWheel>();
        wheel->luckySpinScreen = &screen;
        wheel->slots = std::move(slots);
        wheel->skinDic = &skins;
        // Fast at first, then a long, soft stop.
        wheel->curve = AnimationCurve({{0, 0, 0, 2.6f}, {0.55f, 0.86f, 0.75f, 0.75f}, {1, 1, 0, 0}});
        // Ticks one clip length apart at full speed, spreading out as the wheel slows.
        wheel->sfxCurve = AnimationCurve({{0, 1, 0, 0}, {0.5f, 2.5f, 4, 4}, {1, 12, 30, 30}});
    });

    AddShape(frame, "Hub", At({}, {d * 0.2f, d * 0.2f}), ui::ImageShape::Circle, kRing);
    AddShape(frame, "HubInner", At({}, {d * 0.13f, d * 0.13f}), ui::ImageShape::Circle, kRim);
    ui::Image& pointer = AddShape(frame, "Pointer", At({0, d * 0.5f + 10}, {90, 90}),
                                  ui::ImageShape::RoundedRect, ps::Color::Hex(0xe63946), 10);
    pointer.transform().SetLocalEulerAngles({0, 0, 45});
    AddShape(frame, "PointerPin", At({0, d * 0.5f + 40}, {70, 70}), ui::ImageShape::Circle,
             ps::Color::White());
    AddShape(frame, "PointerDot", At({0, d * 0.5f + 40}, {30, 30}), ui::ImageShape::Circle,
             ps::Color::Hex(0xe63946));
    return *wheel;
}

void BuildClaimPanel(GameObject& page, LuckySpinScreen& screen) {
    GameObject& panel = BuildFullScreenPanel(page.transform(), "ClaimReward", screen_look::kPanelShade);
    GameObject& card = BuildCard(panel, "Card", {820, 900}, {0, 60});
    ui::Text& title = AddCaption(card, "Title",
                                 {.anchorMin = {0.5f, 1},
                                  .anchorMax = {0.5f, 1},
                                  .anchoredPosition = {0, -110},
                                  .sizeDelta = {760, 120}},
                                 {LuckySpinScreen::kSkinTitle}, 96, screen_look::kGold);
    AddShape(card, "Glow", At({0, 90}, {340, 340}), ui::ImageShape::Circle, {1, 1, 1, 0.1f});

    // A skin: its swatch with the dressed figure, and its name under it.
    GameObject& skin = card.scene().CreateObject("SkinPrize", &card.transform(), [](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    });
    ui::Image& swatch =
        AddShape(skin, "SkinIcon", At({0, 100}, {360, 360}), ui::ImageShape::Circle, ps::Color::White());
    AddShape(swatch.gameObject(), "Inside", At({}, {312, 312}), ui::ImageShape::Circle, {1, 1, 1, 0.9f});
    EquipmentPicture* picture = nullptr;
    card.scene().CreateObject("SkinPicture", &swatch.transform(), [&](GameObject& p) {
        ui::EnsureRectTransform(p).SetSpec(At({0, -6}, {312, 312}));
        picture = &AddEquipmentPicture(p, {}, EquipmentKind::Skin);
    });
    ui::Text& name = AddCaption(skin, "SkinName", At({0, -150}, {760, 110}), {}, 84);

    // Gold: a big coin and the amount.
    GameObject& gold = card.scene().CreateObject("GoldPrize", &card.transform(), [](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    });
    ui::Image& coin = AddShape(gold, "Coin", At({0, 100}, {280, 280}), ui::ImageShape::Circle, kCoin);
    AddShape(coin.gameObject(), "Inner", At({}, {186, 186}), ui::ImageShape::Circle, kCoinInner);
    AddShape(coin.gameObject(), "Shine", At({-52, 58}, {60, 60}), ui::ImageShape::Circle, {1, 1, 1, 0.6f});
    ui::Text& amount = AddCaption(gold, "Amount", At({0, -140}, {760, 120}), {}, 100, screen_look::kGold);
    gold.SetActive(false);

    GameObject* self = &panel;
    AddGameButton(
        card, "Claim",
        {.anchorMin = {0.5f, 0},
         .anchorMax = {0.5f, 0},
         .pivot = {0.5f, 0},
         .anchoredPosition = {0, 60},
         .sizeDelta = {460, 150}},
        {"spin.claim"}, screen_look::kGreen, [self] { self->SetActive(false); }, 68);
    screen.claimRewardScreen = panel.Ref();
    screen.labelTitle = &title;
    screen.skinPrize = skin.Ref();
    screen.goldPrize = gold.Ref();
    screen.labelGold = &amount;
    screen.labelSkinName = &name;
    screen.skinIcon = &swatch;
    screen.skinPicture = picture;
    panel.SetActive(false);
}

}  // namespace

LuckySpinScreen& BuildLuckySpinScreen(Transform& parent, MainScreen& lobby, const SkinDictionary& skins) {
    LuckySpinScreen* screen = nullptr;
    parent.gameObject().scene().CreateObject("LuckySpinScreen", &parent, [&](GameObject& page) {
        ui::EnsureRectTransform(page).SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        page.SetActive(false);  // it sets itself up when first shown
        page.AddComponent<ui::Image>().SetColor(kBackground);
        screen = &page.AddComponent<LuckySpinScreen>();
        screen->skinDic = skins;

        MainScreen* main = &lobby;
        AddBackButton(page, kBackCorner, [main] { main->HideLuckySpinScreen(); });
        AddCaption(page, "Title",
                   {.anchorMin = {0.5f, 1},
                    .anchorMax = {0.5f, 1},
                    .anchoredPosition = {0, -250},
                    .sizeDelta = {900, 150}},
                   {"spin.title"}, 120, screen_look::kGold);
        BuildGoldPurse(page, {.anchorMin = {1, 1},
                              .anchorMax = {1, 1},
                              .anchoredPosition = {-170, -110},
                              .sizeDelta = {280, 100}});

        LuckyWheel& wheel = BuildWheel(page, *screen, screen->skinDic);
        AnimatedUIButton& free = SpinButton(page, "FreeSpin", -230, kFreeSpinSprite, "spin.free");
        free.gameObject().AddComponent<PulsingObject>();
        AnimatedUIButton& ads = SpinButton(page, "AdsSpin", 230, kAdsSpinSprite, "spin.spin");
        AddAdMark(ads.gameObject(), "AdTag",
                  {.anchorMin = {1, 1},
                   .anchorMax = {1, 1},
                   .anchoredPosition = {-30, -16},
                   .sizeDelta = {124, 60}},
                  screen_look::kRed);
        LuckyWheel* spinner = &wheel;
        free.onClick.Add([spinner] {
            spinner->DisableButtonWhenSpinning(true);
            spinner->FreeSpin();
        });
        ads.onClick.Add([spinner] { spinner->SpinWithAds(); });
        wheel.buttonFreeSpin = &free;
        wheel.buttonAdsSpin = &ads;

        ui::Image& timer = AddShape(page, "FreeSpinTimer",
                                    {.anchorMin = {0.5f, 0},
                                     .anchorMax = {0.5f, 0},
                                     .anchoredPosition = {-230, kButtonsY},
                                     .sizeDelta = {420, 170}},
                                    ui::ImageShape::RoundedRect, {0, 0, 0, 0.35f}, 48);
        AddCaption(timer.gameObject(), "Label", At({0, 40}, {400, 60}), {"spin.free_in"}, 40,
                   {1, 1, 1, 0.8f});
        ui::Text& time =
            AddCaption(timer.gameObject(), "Time", At({0, -28}, {400, 80}), {}, 64, screen_look::kGold);
        screen->luckyWheel = &wheel;
        screen->freeSpinTimer = timer.gameObject().Ref();
        screen->lbTime = &time;
        screen->freeSpinButton = &free;
        BuildClaimPanel(page, *screen);
    });
    return *screen;
}

}  // namespace ps
