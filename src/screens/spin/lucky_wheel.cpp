#include "screens/spin/lucky_wheel.h"

#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "audio/sound_library.h"
#include "data/economy_ads.h"
#include "data/game_data_manager.h"
#include "model/ad_placements.h"
#include "model/skin_data.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/time/local_clock.h"
#include "platform/tween/tween_targets.h"
#include "platform/ui/image.h"
#include "screens/spin/lucky_spin_screen.h"
#include "screens/spin/lucky_wheel_slot.h"
#include "screens/ui_manager.h"
#include "screens/widgets/animated_ui_button.h"
#include "screens/widgets/celebration.h"

namespace ps {

namespace {

constexpr int64_t kFreeSpinDelaySeconds = int64_t{30} * 60;

AudioManager* Audio() {
    return AudioManager::Instance();
}

}  // namespace

// Subtracts each weight that the draw exceeds. With weights 10, 20, 5, a draw of 10 gives slot 0,
// while 11 becomes 1 and gives slot 1. After a subtraction r is at least 1, so a later slot of
// weight 0 is passed over. The last slot needs no test, because whatever is left belongs to it.
int LuckyWheel::SlotForDraw(const std::array<int32_t, kSlotCount>& weights, int32_t r) {
    for (int i = 0; i < kSlotCount - 1; ++i) {
        if (r <= weights[static_cast<size_t>(i)]) return i;
        r -= weights[static_cast<size_t>(i)];
    }
    return kSlotCount - 1;
}

int LuckyWheel::GetTargetSlotByWeight() const {
    std::array<int32_t, kSlotCount> weights{};
    // Summed in 64 bits because eight int32 weights can overflow 32; the sum is capped below
    // because Range takes an int.
    int64_t total = 0;
    for (size_t i = 0; i < weights.size() && i < slots.size(); ++i) {
        // A missing slot weighs 0 but keeps its place, so the drawn index still matches the wheel
        // position.
        weights[i] = slots[i] ? slots[i]->weight : 0;
        total += weights[i];
    }
    const int32_t r =
        total > 0 ? Random::Shared().Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX))) : 0;
    return SlotForDraw(weights, r);
}

// The last table entry serves as the fallback both for an index past the end and for an owned
// skin. The result points into `table`, so it must not outlive that vector or a change to it.
const ConfigLuckyWheelData* LuckyWheel::PrizeFor(const std::vector<ConfigLuckyWheelData>& table, size_t index,
                                                 const std::vector<std::string>& ownedSkins) {
    if (table.empty()) return nullptr;
    const ConfigLuckyWheelData* entry = index < table.size() ? &table[index] : &table.back();
    if (entry->slotType == LuckyWheelSlotType::Skin)
        for (const std::string& owned : ownedSkins)
            if (owned == entry->skinId) return &table.back();
    return entry;
}

void LuckyWheel::OnEnable() {
    SetupSlots();
}

void LuckyWheel::SetupSlots() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) return;
    const auto& table = data->LuckyWheelData();
    for (size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) continue;
        const ConfigLuckyWheelData* prize = PrizeFor(table, i, data->PlayerSkinsOwned());
        if (!prize) {
            log::Error("The lucky wheel has no prize table");
            return;
        }
        // PrizeFor has already fallen back to the last entry here, so the slot is still filled.
        if (i >= table.size())
            log::Warning("The lucky wheel's prize table has no entry " + std::to_string(i));
        // Must come before Apply, which looks up the swatch colour in it.
        slots[i]->skinDic = skinDic;
        slots[i]->Apply(*prize);
    }
}

void LuckyWheel::FreeSpin() {
    const int64_t next = LocalClock::NowTicks() + LocalClock::FromSeconds(kFreeSpinDelaySeconds);
    if (isSpinning || spin_.IsActive()) {
        if (GameDataManager* data = GameDataManager::Instance()) data->ChangeFreeSpinTime(next);
        return;
    }
    StartSpin();
    freeSpinCharge = next;
    if (luckySpinScreen) luckySpinScreen->ShowFreeSpinTaken(next);
}

void LuckyWheel::SpinWithAds() {
    EconomyAds* ads = ps::Current<EconomyAds>();
    if (!ads) {
        log::Warning("No advertisement policy: the lucky wheel cannot offer an ad spin");
        return;
    }
    ads->ShowRewardedAds(
        AdPlacements::LuckySpin,
        [self = gameObject().Ref(), this] {
            // The advertisement ends later, when the wheel may already be destroyed, so `this` is
            // touched only after the check.
            if (!self.IsAlive()) return;
            DisableButtonWhenSpinning(false);
            StartSpin();
        },
        {}, "", false);
}

void LuckyWheel::DisableButtonWhenSpinning(bool isFreeSpin) {
    AnimatedUIButton* button = isFreeSpin ? buttonAdsSpin : buttonFreeSpin;
    if (!button) return;
    // A button without an image only misses the fade; it is still switched off below.
    if (ui::Image* image = button->image()) tween::ColorTo(*image, kDimmedColor, kButtonFadeSeconds);
    button->SetInteractable(false);
}

void LuckyWheel::RestoreButton(AnimatedUIButton* button) {
    if (!button) return;
    if (ui::Image* image = button->image()) tween::ColorTo(*image, ps::Color::White(), kButtonFadeSeconds);
    button->SetInteractable(true);
}

void LuckyWheel::StartSpin() {
    if (isSpinning || spin_.IsActive()) return;
    if (!spinWheelSFX)
        if (AudioManager* audio = Audio())
            if (SoundLibrary* library = audio->Library())
                spinWheelSFX = library->GetClipFromName("Spin Tick");
    StartRoutine(PlaySpinSFX(rotateTime, sfxCurve));
    intendRandomSlot = GetTargetSlotByWeight();
    const int turns = Random::Shared().Range(kMinTurns, kMaxTurns + 1);
    const float z = std::trunc(transform().localEulerAngles().z);
    const float by =
        static_cast<float>(turns) * 360.0f + static_cast<float>(intendRandomSlot) * kSlotDegrees - z;
    spin_ = tween::LocalRotateTo(transform(), {0, 0, by}, rotateTime, RotateMode::Full)
                .SetRelative()
                .SetEase(curve)
                .OnStart([this] { isSpinning = true; })
                .OnComplete([this] {
                    FinishSpin();
                    isSpinning = false;
                    RestoreButton(buttonFreeSpin);
                    RestoreButton(buttonAdsSpin);
                });
}

// The curve is taken by value because the coroutine goes on after the call returns. Each tick
// moves percent by its share of the duration: with a 0.1 second clip, a curve at 1 and 4 seconds,
// a step is 0.025, or about 40 ticks.
Routine LuckyWheel::PlaySpinSFX(float duration, AnimationCurve tickCurve) {
    const ClipPtr clip = spinWheelSFX;
    const float length = clip ? static_cast<float>(clip->Length()) : 0;
    if (length <= 0 || duration <= 0) co_return;
    float percent = 0;
    while (percent < 1) {
        const float step = tickCurve.Evaluate(percent) * length;
        // A step of 0 would keep percent from advancing and the loop from ending; the negated test
        // also catches NaN.
        if (!(step > 0)) {
            log::Error("The lucky wheel's tick curve is not above 0 at " + std::to_string(percent));
            co_return;
        }
        percent += step / duration;
        if (AudioManager* audio = Audio()) audio->PlaySFX(clip, kTickVolume);
        co_await WaitRealSeconds(step);
    }
}

void LuckyWheel::FinishSpin() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) {
        ClaimWheelReward(intendRandomSlot);
        return;
    }
    const GameDataManager::SaveGroup together = data->SaveTogether();
    if (freeSpinCharge) data->ChangeFreeSpinTime(*freeSpinCharge);
    freeSpinCharge.reset();
    ClaimWheelReward(intendRandomSlot);
}

void LuckyWheel::ClaimWheelReward(int slot) {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || !slots[static_cast<size_t>(slot)]) return;
    const LuckyWheelSlot& prize = *slots[static_cast<size_t>(slot)];
    GameDataManager* data = GameDataManager::Instance();
    if (prize.slotType == LuckyWheelSlotType::Gold) {
        if (AudioManager* audio = Audio()) audio->PlaySFX("LuckySpinGold", kPrizeVolume);
        if (data) data->AddGold(prize.gold);
        // The claim panel says what was won, as for a skin; the burst and fanfare go over it.
        if (luckySpinScreen) luckySpinScreen->ShowClaimGold(prize.gold);
        Celebrate({.heading = {"celebrate.you_won"}, .card = false});
        return;
    }
    if (AudioManager* audio = Audio()) audio->PlaySFX("LuckySpinSkin", kPrizeVolume);
    if (luckySpinScreen)
        luckySpinScreen->ShowClaimRewardScreen(
            prize.skinName, skinDic ? skinDic->GetPrimaryColor(prize.skinName) : ps::Color::Black());
    if (data) data->UnlockSkin(prize.skinName, {});
    // The claim panel says what was won; the burst and fanfare go over it.
    Celebrate({.heading = {"celebrate.you_won"}, .card = false});
}

void LuckyWheel::Celebrate(const CelebrationDef& def) {
    if (UIManager* ui = UIManager::Instance(); ui && ui->celebration) ui->celebration->Play(def);
}

}  // namespace ps
