#pragma once
// The lucky spin page: the wheel, the free-spin button while a free spin is available and the
// countdown to the next one otherwise (the moment is kept in the player record, so it survives
// restarts), and the panel announcing a won skin. Main thread only.
#include <cstdint>
#include <string>

#include "model/skin_data.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class AnimatedUIButton;
class GameDataManager;
namespace i18n {
class Strings;
}

namespace ui {
class Image;
class Text;
}  // namespace ui

class EquipmentPicture;
class LuckyWheel;

class LuckySpinScreen : public Component {
  public:
    LuckyWheel* luckyWheel = nullptr;
    /// Shown while no free spin is available.
    ObjectRef freeSpinTimer;
    /// The countdown.
    ui::Text* lbTime = nullptr;
    /// Shown only while a free spin is available.
    AnimatedUIButton* freeSpinButton = nullptr;
    /// Announces a prize: a won skin, or won gold.
    ObjectRef claimRewardScreen;
    ui::Text* labelSkinName = nullptr;
    ui::Image* skinIcon = nullptr;
    /// The panel's heading ("NEW SKIN!" or "YOU WON!").
    ui::Text* labelTitle = nullptr;
    /// What the panel shows of a skin prize and of a gold prize; one is on at a time.
    ObjectRef skinPrize;
    ObjectRef goldPrize;
    /// The gold won ("+250").
    ui::Text* labelGold = nullptr;
    /// The won skin drawn on its swatch.
    EquipmentPicture* skinPicture = nullptr;
    /// Skin colours of the wheel's swatches and the claim panel.
    SkinDictionary skinDic;

    /// Listens to free-spin time changes and initialises.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    /// Counts down; shows the free-spin button once the moment is reached.
    void Update() override;

    /// Takes the next free-spin moment, shows the timer or the button, reports the ad offer.
    void Init();
    /// The claim panel's heading for a skin and for gold (string-table keys).
    static constexpr const char* kSkinTitle = "spin.new_skin";
    static constexpr const char* kGoldTitle = "spin.gold_won";

    /// Opens the claim panel with the skin's name in `skinColor` and its swatch.
    void ShowClaimRewardScreen(const std::string& skinName, ps::Color skinColor);
    /// Opens the claim panel with the gold won.
    void ShowClaimGold(int32_t gold);
    /// A free spin was taken: counts down to `nextFreeSpin` (ticks) before the record holds it.
    void ShowFreeSpinTaken(int64_t nextFreeSpin);

    /// The local time now is at or past the stored free-spin moment.
    static bool FreeSpinAvailable(int64_t freeSpinTime);
    int64_t timeEnd() const { return timeEnd_; }

  private:
    void ShowCountdown(bool counting);

    int64_t timeEnd_ = 0;
    int64_t shownSeconds_ = -1;
    GameDataManager* gameData_ = nullptr;
    ObjectRef gameDataObject_;
    ScopedSubscription onChangeFreeSpinTime_;
    const i18n::Strings* strings_ = nullptr;  // the countdown's units
    ScopedSubscription languageChanged_;
};

}  // namespace ps
