#include "screens/widgets/celebration.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "data/accessibility_options.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

constexpr std::array<Color, 5> kConfettiColours = {Color::Hex(0xffd166), Color::Hex(0xef476f),
                                                   Color::Hex(0x06d6a0), Color::Hex(0x118ab2),
                                                   Color::Hex(0xffffff)};
constexpr float kGoldenAngle = 2.39996f;  // radians: pieces spread evenly round the circle
constexpr float kPopSeconds = 0.3f, kFadeSeconds = 0.35f;
constexpr float kCardY = 80;  // the card's centre above the screen's middle, reference pixels

}  // namespace

void Celebration::Play(const CelebrationDef& def) {
    reduced_ = ReducedMotion(engine());
    pieces_ = reduced_ ? kReducedPieces : kPieces;
    elapsed_ = 0;
    playing_ = true;
    gameObject().SetActive(true);
    if (cardObject) cardObject->gameObject().SetActive(def.card);
    if (cardBand) cardBand->SetColor(def.accent);
    if (headingText) ui::Localize(*headingText, def.heading);
    if (detailText) {
        const bool hasDetail = !def.detail.key.empty() || !def.detail.fallback.empty();
        detailText->gameObject().SetActive(hasDetail);
        if (hasDetail) ui::Localize(*detailText, def.detail);
    }
    for (int i = 0; i < kPieces; ++i)
        if (ui::Image* piece = confetti[static_cast<size_t>(i)]) piece->gameObject().SetActive(i < pieces_);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("Celebrate", 0.8f);
    Update();
}

void Celebration::Update() {
    if (!playing_) return;
    elapsed_ += time().unscaledDeltaTime;
    const float t = elapsed_;
    if (t >= kSeconds) {
        Finish();
        return;
    }
    if (group) group->SetAlpha(std::clamp((kSeconds - t) / kFadeSeconds, 0.0f, 1.0f));
    if (cardObject) {
        const float pop = reduced_ ? 1.0f : ps::ease::OutBack(std::clamp(t / kPopSeconds, 0.0f, 1.0f));
        cardObject->SetLocalScale(Vector3::One() * (0.4f + 0.6f * pop));
    }
    // Pieces fly out from the card and fall a little; with reduced motion they stay and fade.
    const float flight = std::clamp(t / 1.2f, 0.0f, 1.0f);
    const float reach = reduced_ ? 0.0f : 520 * ps::ease::OutQuad(flight);
    for (int i = 0; i < pieces_; ++i) {
        ui::Image* piece = confetti[static_cast<size_t>(i)];
        if (!piece) continue;
        const float angle = kGoldenAngle * static_cast<float>(i);
        const float spread = 0.55f + 0.45f * static_cast<float>((i * 7) % 10) / 10.0f;
        const float radius = reduced_ ? 160 + 25 * static_cast<float>(i) : reach * spread;
        const float drop = reduced_ ? 0 : 380 * t * t;
        ui::EnsureRectTransform(piece->gameObject())
            .SetAnchoredPosition({std::cos(angle) * radius, kCardY + std::sin(angle) * radius * 0.8f - drop});
        if (!reduced_) piece->transform().SetLocalEulerAngles({0, 0, 540 * t + 37 * static_cast<float>(i)});
    }
}

void Celebration::Finish() {
    playing_ = false;
    gameObject().SetActive(false);
}

Celebration& BuildCelebration(ps::Transform& parent) {
    GameObject& root = parent.gameObject().scene().CreateObject("Celebration", &parent, [](GameObject& o) {
        ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
    });
    Celebration& celebration = root.AddComponent<Celebration>();
    ui::CanvasGroup& group = root.AddComponent<ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    celebration.group = &group;

    GameObject& card = BuildCard(root, "Card", {720, 330}, {0, kCardY});
    celebration.cardObject = &card.transform();
    celebration.cardBand = &AddShape(card, "Band",
                                     {.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .anchoredPosition = {0, -12},
                                      .sizeDelta = {-60, 12}},
                                     ui::ImageShape::RoundedRect, Color::Hex(0xffd166), 6);
    celebration.headingText = &AddCaption(
        card, "Heading", {.anchoredPosition = {0, 70}, .sizeDelta = {660, 120}}, {}, 88, screen_look::kGold);
    celebration.headingText->SetOutline(screen_look::kTextOutline, 7);
    celebration.detailText =
        &AddCaption(card, "Detail", {.anchoredPosition = {0, -70}, .sizeDelta = {660, 100}}, {}, 60);
    // The confetti flies over the card.
    for (int i = 0; i < Celebration::kPieces; ++i) {
        const bool round = i % 3 == 0;
        ui::Image& piece =
            AddShape(root, "Confetti", {.sizeDelta = round ? Vector2{26, 26} : Vector2{18, 36}},
                     round ? ui::ImageShape::Circle : ui::ImageShape::RoundedRect,
                     kConfettiColours[static_cast<size_t>(i) % kConfettiColours.size()], 4);
        celebration.confetti[static_cast<size_t>(i)] = &piece;
    }
    for (ui::Graphic* g : root.GetComponentsInChildren<ui::Graphic>(true)) g->SetRaycastTarget(false);
    root.SetActive(false);
    return celebration;
}

}  // namespace ps
