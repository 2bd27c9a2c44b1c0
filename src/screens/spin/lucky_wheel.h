#pragma once
// The lucky wheel: eight prize slots, slot k at wheel angle 45 × k degrees under a fixed pointer.
// A spin draws the prize by weight first, then turns the wheel 4 to 7 full turns plus the angle that
// brings the drawn slot under the pointer, eased by `curve`, with a tick sound whose interval follows
// `sfxCurve`; when it stops the prize is paid. Skins the player owns are replaced on the wheel by the
// last prize of the table. Set the fields in the object's build step. Main thread only.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <string>

#include "model/config_lucky_wheel.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween_handle.h"

namespace ps {

struct SkinDictionary;
struct CelebrationDef;
class AnimatedUIButton;

class LuckySpinScreen;
class LuckyWheelSlot;

class LuckyWheel : public Component {
  public:
    static constexpr int kSlotCount = 8;
    static constexpr float kSlotDegrees = 45;
    /// Spin turns drawn from [kMinTurns, kMaxTurns].
    static constexpr int kMinTurns = 4;
    static constexpr int kMaxTurns = 7;
    static constexpr float kTickVolume = 0.7f;
    static constexpr float kPrizeVolume = 0.8f;
    /// Seconds of the spin buttons' colour tweens.
    static constexpr float kButtonFadeSeconds = 0.3f;
    static constexpr ps::Color kDimmedColor{0.6f, 0.6f, 0.6f, 1};

    LuckySpinScreen* luckySpinScreen = nullptr;
    /// Exactly eight, in wheel order.
    std::vector<LuckyWheelSlot*> slots;
    /// Spin seconds.
    float rotateTime = 4;
    /// Ease of the spin.
    AnimationCurve curve;
    /// Tick interval over the spin, in clip lengths; must stay above 0 on [0, 1).
    AnimationCurve sfxCurve;
    const SkinDictionary* skinDic = nullptr;
    AnimatedUIButton* buttonFreeSpin = nullptr;
    AnimatedUIButton* buttonAdsSpin = nullptr;
    /// The tick (when none, the sound "Spin Tick" of the audio library).
    ClipPtr spinWheelSFX;

    /// Fills the slots from the prize table.
    void OnEnable() override;

    /// Starts a spin and moves the next free spin 30 minutes ahead: the screen counts down at once and
    /// the record takes the new moment in one save with the prize when the wheel stops. A press while
    /// a spin runs starts nothing and is charged at once.
    void FreeSpin();
    /// A rewarded advertisement; when watched, the free-spin button dims and a spin starts.
    void SpinWithAds();
    /// Dims the other spin button (the ads button for a free spin) and makes it ignore presses.
    void DisableButtonWhenSpinning(bool isFreeSpin);
    /// Draws the prize and turns the wheel; ignored while spinning.
    void StartSpin();
    /// The prize of slot `slot`: gold is added; a skin is announced and granted (not equipped).
    void ClaimWheelReward(int slot);

    /// The slot of draw `r` in [0, total): walks the weights with "at most" (slot 0 takes
    /// weight[0] + 1 draws, slot 7 one fewer than its weight); slot 7 when none is chosen.
    static int SlotForDraw(const std::array<int32_t, kSlotCount>& weights, int32_t r);
    /// Draws a slot by the slots' weights (slot 0 when they sum to 0).
    int GetTargetSlotByWeight() const;
    /// The prize of wheel position `index` for a player owning `ownedSkins`: entry `index` of
    /// `table`, or its last entry for a skin the player owns. Null when the table has no entries.
    static const ConfigLuckyWheelData* PrizeFor(const std::vector<ConfigLuckyWheelData>& table, size_t index,
                                                const std::vector<std::string>& ownedSkins);

    bool IsSpinning() const { return isSpinning; }
    int intendedSlot() const { return intendRandomSlot; }

  private:
    void Celebrate(const CelebrationDef& def);
    void SetupSlots();
    Routine PlaySpinSFX(float duration, AnimationCurve tickCurve);
    void RestoreButton(AnimatedUIButton* button);
    /// The end of a spin: the free spin it was charged (if any) and its prize, saved together.
    void FinishSpin();

    std::optional<int64_t> freeSpinCharge;  // the next free-spin moment, stored with the prize
    int intendRandomSlot = 0;
    bool isSpinning = false;
    TweenHandle spin_;
};

}  // namespace ps
