#pragma once
// A plain push button: tints its target graphic while pressed or disabled and raises onClick on a
// click. Ignores the pointer while not interactable (itself or through a canvas group above it).
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace ps::ui {

class Graphic;

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
  public:
    Event<> onClick;

    Color normalColor = Color::White();
    Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
    Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 0.5f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Own flag and every canvas group above allow interaction.
    bool IsInteractable() const;
    /// The graphic tinted (the Graphic on the same object by default); may be nullptr.
    Graphic* targetGraphic() const { return target_; }
    void SetTargetGraphic(Graphic* graphic);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

  private:
    void RefreshTint();

    Graphic* target_ = nullptr;
    bool targetChosen_ = false;
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
};

}  // namespace ps::ui
