#pragma once
// Controls a whole subtree: its alpha multiplies the alpha of everything below, interactable false
// makes the buttons below ignore the pointer, blocksRaycasts false hides the subtree from the pointer
// (the pointer then reaches whatever lies beneath, UI or world).
#include "platform/core/component.h"

namespace ps::ui {

class RectTransform;

class CanvasGroup : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    float alpha() const { return alpha_; }
    /// Clamped to 0..1.
    void SetAlpha(float a) { alpha_ = a > 0 ? (a < 1 ? a : 1) : 0; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }

    /// The alpha as a white colour, so colour fades work on a group.
    Color color() const { return Color::White().WithAlpha(alpha_); }
    void SetColor(Color c) { SetAlpha(c.a); }

    /// False when an enabled group on `object` or above it is not interactable.
    static bool AllowsInteraction(const GameObject& object);

  private:
    RectTransform* rect_ = nullptr;
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace ps::ui
