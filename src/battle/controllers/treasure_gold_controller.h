#pragma once
// A chest of gold: shows its worth, opens on the hero's blow and pays it once. It stays on its
// floor until the hero leaves the floor.
#include <string>

#include "battle/controllers/interact_obj_controller.h"

namespace ps {

class TextLabel;

/// The worth shown on a chest: the value's general text (up to seven significant digits, no
/// trailing zeros) and a dollar sign, "12.5$".
std::string TreasureGoldText(float value);

class TreasureGoldController : public InteractObjController {
  public:
    /// Set by the template: shows the gold.
    ps::TextLabel* goldText = nullptr;

    /// Base Init; the operation label off and the gold shown instead.
    void Init(InteractObj* data) override;
    /// Only remembers the hero (the chest is not "interacting").
    void StartInteract(Character* character) override;
    /// Label off, Interacted, the chest opens ("Hit") and pays its value rounded halves to even;
    /// the gold rises out of the chest and fades.
    void OnStopInteract() override;

    ps::TextLabel* NumberLabel() const override;
    float NumberLabelSize() const override { return goldTextSize; }

    static constexpr float kGoldRise = 1.8f;  ///< world units the gold rises when taken
    static constexpr float kGoldLiftSeconds = 0.8f;

  private:
    void LiftGoldText();

    bool goldTextKept = false;  // the gold label's authored height and colour, kept at the first Init
    float goldTextY = 0;
    float goldTextSize = 0;
    ps::Color goldTextColor{};
};

}  // namespace ps
