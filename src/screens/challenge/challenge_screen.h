#pragma once
// The challenge list, one page at a time: each page shows the hero facing the boss of a challenge
// level, the level's reward and "Level N". The left and right buttons (or a swipe) step the page
// strip; play starts the page's challenge after a rewarded advertisement. The pages are built the
// first time the screen is shown; the page on display survives hiding and showing. Main thread only.
#include <functional>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/component.h"

namespace ps {

class Transform;
namespace ui {
class ModelView;
class RectTransform;
class Text;
}  // namespace ui
class AnimatedUIButton;
class CharacterAppearance;

class ChallengeScreen : public ps::Component {
  public:
    /// Strip width grown per page, and the step of the strip between pages.
    static constexpr float kPageStep = 753;
    /// World units between the pages' models, and from the hero to its boss.
    static constexpr float kModelStep = 10;
    static constexpr float kBossOffset = 5;
    /// Image alpha of a dimmed step button.
    static constexpr float kDimmedAlpha = 0.6f;

    // Set before Awake (the screen's build step).
    ps::ui::RectTransform* content = nullptr;
    ps::ui::Text* textReward = nullptr;
    AnimatedUIButton* buttonPlay = nullptr;
    AnimatedUIButton* buttonLeft = nullptr;
    AnimatedUIButton* buttonRight = nullptr;
    ps::Transform* challengeModelPosition = nullptr;
    ps::ui::Text* textLevel = nullptr;
    /// Where the models are seen; follows the strip (optional).
    ps::ui::ModelView* modelView = nullptr;
    /// Draws page `page`'s backdrop on the strip, centred at strip x = 753 * page (optional).
    std::function<void(ps::ui::RectTransform& strip, int page)> buildPageArt;

    int currentIndex = 0;
    int maxIndex = 0;
    float maxRight = 0;

    /// Wires the three buttons (when they are set).
    void Awake() override;
    /// First time: builds the pages. Every time: dresses the heroes as the player is dressed now and
    /// reports the ad offer of the page on display.
    void OnEnable() override;
    /// Keeps the model view on the strip's page.
    void Update() override;
    /// Unwires the buttons.
    void OnDestroy() override;

    /// A rewarded advertisement, then the challenge `currentIndex`; the screen goes away.
    void OnButtonPlayClicked();
    /// The previous page; nothing while the left button is not interactable.
    void OnButtonLeftClicked();
    /// The next page; nothing while the right button is not interactable.
    void OnButtonRightClicked();

    bool pagesBuilt() const { return built; }

  private:
    /// Wires the buttons once they are all set (at creation, or when first shown).
    void Wire();
    void BuildPages();
    void ShowPageTexts(int index);
    void ReportPage();

    bool built = false;
    bool wired = false;
    /// The pages' heroes; they stand outside the screen, so they are dressed when it opens.
    std::vector<CharacterAppearance*> heroLooks;
    ps::ScopedSubscription playClick, leftClick, rightClick;
};

}  // namespace ps
