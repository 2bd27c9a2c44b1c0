#include "screens/victory_wheel/victory_wheel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/level.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"
#include "screens/widgets/game_session_link.h"
#include "screens/widgets/spinning_object.h"

namespace ps {

namespace {

/// The level's first gold reward, 0 without one.
int32_t GoldReward(const Level* level) {
    if (!level) return 0;
    for (const auto& reward : level->Rewards)
        if (reward.Type == Data::Config::GameCurrencyType::Gold) return reward.Amount;
    return 0;
}

/// a × b held within 32 bits.
int32_t SaturatingProduct(int32_t a, int32_t b) {
    const int64_t p = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(p, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void VictoryWheel::OnEnable() {
    if (!axisWarned_ && (std::fabs(axis.x) > 1e-4f || std::fabs(axis.y) > 1e-4f || axis.z == 0)) {
        ps::log::Warning(
            "VictoryWheel \"" + gameObject().name +
            "\" turns about an axis other than its local z; the slot under the pointer will not change");
        axisWarned_ = true;
    }
    hasStop_ = false;
    baseValue_ = GoldReward(GameSessionLink::LoadedLevel());
    // Shown at once, so the first frame does not show the last level's amount.
    RefreshValue();
}

void VictoryWheel::Update() {
    if (hasStop_) return;
    RotateAboutLocalAxis(transform(), axis, spinSpeed * time().deltaTime);
    RefreshValue();
}

void VictoryWheel::StopWheel(const std::function<void(int32_t)>& onWheelStop) {
    hasStop_ = true;
    if (onWheelStop) onWheelStop(GetMultiplierFromIndex(GetSlotIndexFromRotation()));
}

int32_t VictoryWheel::GetSlotIndexFromRotation() const {
    return SlotIndexFromAngle(transform().localEulerAngles().z);
}

int32_t VictoryWheel::GetMultiplierFromIndex(int32_t index) const {
    for (const VictoryWheelSlot& slot : slots)
        if (slot.index == index) return slot.multiplier;
    return kFallbackMultiplier;
}

int32_t VictoryWheel::SlotIndexFromAngle(float zDegrees) {
    if (!std::isfinite(zDegrees)) return 1;
    float z = std::fmod(zDegrees, 360.0f);
    if (z < 0) z += 360.0f;
    const float shifted = std::fmod(z + 22.5f, 360.0f);
    const auto index = static_cast<int32_t>(std::ceil(shifted / 45.0f));
    return std::clamp(index, 1, 8);
}

void VictoryWheel::RefreshValue() {
    currentValue_ = SaturatingProduct(baseValue_, GetMultiplierFromIndex(GetSlotIndexFromRotation()));
    const std::string text = "+ " + std::to_string(currentValue_);
    for (ps::ui::Text* label : valueText)
        if (label && label->text() != text) label->SetText(text);
}

}  // namespace ps
