#pragma once
// The victory screen's wheel of eight multiplier slots. It turns while enabled under a fixed pointer
// and its labels always show the level's gold reward times the slot under the pointer; StopWheel
// freezes it and hands over exactly that slot's multiplier. Slot k is centred on a local z angle of
// 45 × (k − 1) degrees, so the wheel must turn about its local z axis. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "screens/victory_wheel/victory_wheel_slot.h"

namespace ps {

namespace ui {
class Text;
}

class VictoryWheel : public ps::Component {
  public:
    /// Multiplier of a slot that has no entry in `slots`.
    static constexpr int32_t kFallbackMultiplier = 2;

    /// Degrees per second (game time).
    float spinSpeed = 50;
    /// Local axis of the turn; must be (0, 0, ±1) for the slot under the pointer to change.
    ps::Vector3 axis{0, 1, 0};
    /// Every label shows "+ " and the current value.
    std::vector<ps::ui::Text*> valueText;
    /// Slot table: the first entry of an index gives its multiplier.
    std::vector<VictoryWheelSlot> slots;

    /// Starts turning from the last angle with the loaded level's gold reward as base value; warns
    /// once when the axis is not the local z axis.
    void OnEnable() override;
    /// Turns and refreshes the value while not stopped.
    void Update() override;

    /// Freezes the wheel where it is and calls `onWheelStop` (when given) with the multiplier of the
    /// slot under the pointer, the one whose value is on display.
    void StopWheel(const std::function<void(int32_t)>& onWheelStop);

    /// The slot under the pointer, 1..8, from the local z angle.
    int32_t GetSlotIndexFromRotation() const;
    /// The multiplier of the first entry of `slots` with that index; 2 when there is none.
    int32_t GetMultiplierFromIndex(int32_t index) const;
    /// The slot, 1..8, for a z angle in degrees (any value; taken modulo 360). Slot 1 covers
    /// [0, 22.5] and [337.5, 360), slot k from 2 to 8 covers (45k − 67.5, 45k − 22.5].
    static int32_t SlotIndexFromAngle(float zDegrees);

    int32_t baseValue() const { return baseValue_; }
    int32_t currentValue() const { return currentValue_; }
    bool hasStop() const { return hasStop_; }

  private:
    /// Reads the slot under the pointer into the value and the labels.
    void RefreshValue();

    int32_t baseValue_ = 0;
    int32_t currentValue_ = 0;
    bool hasStop_ = false;
    bool axisWarned_ = false;
};

}  // namespace ps
