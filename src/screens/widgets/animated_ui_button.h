#pragma once
// The game's button: shrinks a little with a springy ease while pressed, shows a highlight colour or
// sprite, plays "Click" and raises onClick. Lives on an object with an Image; the press and release
// scales come from the object's scale at creation. Set the fields before the component wakes (in the
// object's build step). Main thread only.
#include <string>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/pointer_events.h"
#include "screens/widgets/custom_transition_type.h"

namespace ps {

namespace ui {
class Image;
struct Sprite;
}  // namespace ui

class AnimatedUIButton : public ps::Component,
                         public ps::ui::IPointerDownHandler,
                         public ps::ui::IPointerUpHandler,
                         public ps::ui::IPointerExitHandler,
                         public ps::ui::IPointerClickHandler {
  public:
    /// Press and release tween time in seconds.
    static constexpr float duration = 0.1f;
    /// Volume of the click sound.
    static constexpr float kClickVolume = 0.5f;

    ps::Color highlightedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    ps::Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};
    /// Raised on every click while interactable.
    ps::Event<> onClick;
    /// Kept for the editor; the click always plays "Click".
    std::string sfxName = "Click";
    /// Press scale as a share of the start scale.
    float highlightScale = 0.9f;
    /// Shown while pressed in SpriteSwap mode (none: the sprite stays).
    const ps::ui::Sprite* highlightSprite = nullptr;
    /// Seconds of the Shrink tween.
    float shrinkTime = 0.3f;
    CustomTransitionType transition = CustomTransitionType::None;
    /// Kept for the editor; the click does not read it.
    bool playSound = true;
    /// No scale animation and no reset of the look on release.
    bool isIgnoreAnimate = false;
    /// The button disables itself after one click and comes back when its object is enabled again.
    bool oneTimeClick = false;
    /// The button reacts to the pointer. Other screens may set it directly.
    bool interactebleValue = true;

    /// Takes the image, its colour and sprite, and the start and press scales.
    void Awake() override;
    /// A one-time button becomes clickable again in its own colour.
    void OnEnable() override;
    /// A press cut short by hiding the button puts its scale and look back.
    void OnDisable() override;

    bool interactable() const { return interactebleValue; }
    void SetInteractable(bool value) { interactebleValue = value; }
    /// Not interactable, image coloured `disabledColor`.
    void DisableButton();
    /// Shows the pressed look of the transition mode.
    void HighlightButton();
    /// Puts back the look taken at creation (sprite or colour, by transition mode).
    void ResetButton();
    /// Tweens the scale to zero in `shrinkTime` with ease InBack.
    void Shrink();

    void OnPointerDown(ps::ui::PointerEventData& data) override;
    void OnPointerUp(ps::ui::PointerEventData& data) override;
    void OnPointerExit(ps::ui::PointerEventData& data) override;
    void OnPointerClick(ps::ui::PointerEventData& data) override;

    ps::ui::Image* image() const { return image_; }
    ps::Vector3 startScale() const { return startScale_; }
    ps::Vector3 onPointerDownScale() const { return onPointerDownScale_; }
    ps::Color baseColor() const { return baseColor_; }
    const ps::ui::Sprite* baseSprite() const { return baseSprite_; }

  private:
    void Release();
    /// Replaces the running scale tween by one towards `scale` in `seconds`.
    ps::TweenHandle ScaleTo(ps::Vector3 scale, float seconds);

    ps::ui::Image* image_ = nullptr;
    ps::Color baseColor_ = ps::Color::White();
    const ps::ui::Sprite* baseSprite_ = nullptr;
    ps::Vector3 startScale_ = ps::Vector3::One();
    ps::Vector3 onPointerDownScale_ = ps::Vector3::One();
    ps::TweenHandle scaleTween_;
    bool pressed_ = false;
    bool greyedOut_ = false;  // DisableButton's colour is on and must outlast the release
};

}  // namespace ps
