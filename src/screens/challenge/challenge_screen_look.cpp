// The challenge screen's layout: title and page number at the top, the page strip with the hero
// facing the boss in the middle (stepped by the arrows or a swipe), the reward and the play button.
#include "screens/challenge/challenge_screen_look.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/model_view.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/challenge/challenge_screen.h"
#include "screens/challenge/swipe_challenge.h"
#include "screens/hud/auto_hide_ui.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/icon_look.h"
#include "screens/widgets/screen_panel.h"

namespace ps {

namespace {

constexpr ps::Color kBackdrop = ps::Color::Hex(0x241b47);
constexpr ps::Color kGlow = ps::Color::Hex(0x3a2d6e);
constexpr ps::Color kPageCard = ps::Color::Hex(0x33285f);
constexpr ps::Color kPageEdge = ps::Color::Hex(0x5a4aa0);
constexpr ps::Color kStage = ps::Color::Hex(0x6b4f3a);
constexpr ps::Color kStageTop = ps::Color::Hex(0x8a6a4f);
// The page strip's viewport (reference pixels); the models are drawn over it.
constexpr float kViewHeight = 900;
constexpr float kViewY = 120;
// World units the model view shows across its height, and the models' floor in it.
constexpr float kModelWorldHeight = 9.5f;

// One page's backdrop: a card with a stage under the two figures and a "VS" badge between them.
void BuildPageArt(ps::ui::RectTransform& strip, int page) {
    ps::GameObject& parent = strip.gameObject();
    const float x = ChallengeScreen::kPageStep * static_cast<float>(page);
    ps::ui::Image& card = AddShape(parent, "Page",
                                   {.anchorMin = {0, 0.5f},
                                    .anchorMax = {0, 0.5f},
                                    .anchoredPosition = {x, 0},
                                    .sizeDelta = {700, kViewHeight - 40}},
                                   ps::ui::ImageShape::RoundedRect, kPageEdge, 56);
    ps::GameObject& c = card.gameObject();
    AddShape(c, "Inner", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {-16, -16}},
             ps::ui::ImageShape::RoundedRect, kPageCard, 50);
    AddShape(c, "Glow", {.anchoredPosition = {0, 60}, .sizeDelta = {560, 560}}, ps::ui::ImageShape::Circle,
             kGlow);
    AddShape(c, "Stage",
             {.anchorMin = {0.5f, 0},
              .anchorMax = {0.5f, 0},
              .pivot = {0.5f, 0},
              .anchoredPosition = {0, 70},
              .sizeDelta = {620, 150}},
             ps::ui::ImageShape::RoundedRect, kStage, 36);
    AddShape(c, "StageTop",
             {.anchorMin = {0.5f, 0},
              .anchorMax = {0.5f, 0},
              .pivot = {0.5f, 0},
              .anchoredPosition = {0, 190},
              .sizeDelta = {620, 34}},
             ps::ui::ImageShape::RoundedRect, kStageTop, 16);
    ps::ui::Image& vs = AddShape(c, "Versus", {.anchoredPosition = {0, 330}, .sizeDelta = {150, 150}},
                                 ps::ui::ImageShape::Circle, screen_look::kRed);
    AddCaption(vs.gameObject(), "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}},
               {"challenge.versus"}, 68);
}

}  // namespace

ChallengeScreen& BuildChallengeScreen(ps::Transform& parent, ps::Transform& modelRoot,
                                      std::function<void()> onBack) {
    ps::GameObject& root = BuildFullScreenPanel(parent, "ChallengeScreen", kBackdrop);
    root.SetActive(false);
    AddShape(root, "GlowTop",
             {.anchorMin = {0.5f, 1},
              .anchorMax = {0.5f, 1},
              .anchoredPosition = {0, -120},
              .sizeDelta = {1500, 700}},
             ps::ui::ImageShape::Circle, kGlow);

    ps::ui::Text& title = AddCaption(root, "Title",
                                     {.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .anchoredPosition = {0, -130},
                                      .sizeDelta = {-300, 130}},
                                     {"challenge.title"}, 76, screen_look::kGold);
    (void)title;
    ps::ui::Text& level = AddCaption(root, "TextLevel",
                                     {.anchorMin = {0, 1},
                                      .anchorMax = {1, 1},
                                      .pivot = {0.5f, 1},
                                      .anchoredPosition = {0, -260},
                                      .sizeDelta = {0, 100}},
                                     {}, 72);

    // The strip of pages inside a masked viewport that also takes the swipe.
    ps::GameObject& viewport =
        root.scene().CreateObject("Viewport", &root.transform(), [](ps::GameObject& o) {
            ps::ui::EnsureRectTransform(o).SetSpec({.anchorMin = {0, 0.5f},
                                                    .anchorMax = {1, 0.5f},
                                                    .anchoredPosition = {0, kViewY},
                                                    .sizeDelta = {0, kViewHeight}});
            auto& catcher = o.AddComponent<ps::ui::Image>();
            catcher.SetColor({0, 0, 0, 0});
            o.AddComponent<ps::ui::RectMask2D>();
            o.AddComponent<SwipeChallenge>();
        });
    ps::ui::RectTransform* strip = nullptr;
    root.scene().CreateObject("Content", &viewport.transform(), [&](ps::GameObject& o) {
        strip = &ps::ui::EnsureRectTransform(o);
        strip->SetSpec({.anchorMin = {0.5f, 0.5f},
                        .anchorMax = {0.5f, 0.5f},
                        .pivot = {0, 0.5f},
                        .anchoredPosition = {0, 0},
                        .sizeDelta = {0, kViewHeight}});
    });
    ps::ui::ModelView* view = nullptr;
    root.scene().CreateObject("Models", &viewport.transform(), [&](ps::GameObject& o) {
        ps::ui::EnsureRectTransform(o).SetSpec(
            {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}});
        view = &o.AddComponent<ps::ui::ModelView>();
        view->models = &modelRoot;
        view->worldHeight = kModelWorldHeight;
        // The models stand on the page's stage, a little below the view's middle.
        view->worldCenter = {0, modelRoot.position().y + kModelWorldHeight * 0.5f - 2.3f};
    });

    const auto side = [](float x) {
        return ps::ui::RectSpec{.anchorMin = {0.5f, 0.5f},
                                .anchorMax = {0.5f, 0.5f},
                                .anchoredPosition = {x, kViewY},
                                .sizeDelta = {150, 170}};
    };
    AnimatedUIButton& left = AddGameButton(root, "Left", side(-445), {}, screen_look::kBlue, {}, 64);
    AnimatedUIButton& right = AddGameButton(root, "Right", side(445), {}, screen_look::kBlue, {}, 64);
    AddIcon(left.gameObject(), IconKind::Left, {.sizeDelta = {90, 90}});
    AddIcon(right.gameObject(), IconKind::Right, {.sizeDelta = {90, 90}});

    // The reward: a coin and the amount.
    ps::ui::Image& pill = AddShape(root, "Reward",
                                   {.anchorMin = {0.5f, 0},
                                    .anchorMax = {0.5f, 0},
                                    .anchoredPosition = {0, 500},
                                    .sizeDelta = {520, 130}},
                                   ps::ui::ImageShape::RoundedRect, {0, 0, 0, 0.35f}, 65);
    AddCaption(
        pill.gameObject(), "Caption",
        {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .anchoredPosition = {0, 40}, .sizeDelta = {400, 60}},
        {"challenge.reward"}, 40, {0.85f, 0.82f, 1, 1});
    AddIcon(pill.gameObject(), IconKind::Coin,
            {.anchorMin = {0, 0.5f},
             .anchorMax = {0, 0.5f},
             .anchoredPosition = {110, 0},
             .sizeDelta = {84, 84}});
    ps::ui::Text& reward = AddCaption(
        pill.gameObject(), "Amount",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .anchoredPosition = {40, 0}, .sizeDelta = {-120, 0}}, {},
        76, screen_look::kGold);

    AnimatedUIButton& play = AddGameButton(root, "Play",
                                           {.anchorMin = {0.5f, 0},
                                            .anchorMax = {0.5f, 0},
                                            .anchoredPosition = {0, 300},
                                            .sizeDelta = {560, 180}},
                                           {"common.play"}, screen_look::kGreen, {}, 88);
    // Play always asks for a rewarded advertisement, on the first levels too: the badge always shows.
    AddAdBadge(play).GetComponent<AutoHideUI>()->hideOnNoAdsLevel = false;
    AddBackButton(root, kBackCorner, std::move(onBack));

    ChallengeScreen& screen = root.AddComponent<ChallengeScreen>();
    screen.content = strip;
    screen.textReward = &reward;
    screen.buttonPlay = &play;
    screen.buttonLeft = &left;
    screen.buttonRight = &right;
    screen.challengeModelPosition = &modelRoot;
    screen.textLevel = &level;
    screen.modelView = view;
    screen.buildPageArt = BuildPageArt;
    return screen;
}

}  // namespace ps
