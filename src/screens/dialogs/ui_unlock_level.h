#pragma once
// The dialog that opens a locked level: pay its gold price or watch an advertisement, or skip the
// level. It only passes the choice on; paying and skipping are the session's. Main thread only.
#include <functional>

#include "model/game_money.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

namespace ui {
class Text;
}

class UIUnlockLevel : public ps::Component {
  public:
    ps::ObjectRef buttonUnlockWithGold;
    ps::ObjectRef buttonUnlockWithAds;
    ps::ObjectRef titleGold;
    ps::ObjectRef titleAds;
    ps::ui::Text* goldText = nullptr;
    /// Says why the price could not be paid; hidden until then.
    ps::ui::Text* missingText = nullptr;
    /// The close button's step: leaves the level for the lobby (the dialog goes with it).
    std::function<void()> onClose;

    /// Shows the buttons for `cost` (Gold: the gold button and amount; RewardedAds: the advertisement
    /// button, reported as an ad offer) and keeps `onUnlockLevelDecide`. Any other cost type is a
    /// configuration error: logged, the buttons stay as they were, and the action is still kept.
    void Init(const Data::Config::GameMoney& cost, std::function<void(bool)> onUnlockLevelDecide);
    /// Passes true (pay) to the kept action; nothing without one. A gold price above the player's gold
    /// is still passed on (the session keeps the dialog open) and the dialog says how much is missing.
    void UnlockLevel();
    /// Runs onClose.
    void Close();
    /// Passes false (skip) to the kept action; nothing without one.
    void SkipLevel();
    /// Drops the kept action.
    void OnDisable() override;

  private:
    std::function<void(bool)> onUnlockLevelDecide;
    Data::Config::GameMoney cost_{};
};

class Transform;
/// The dialog under `parent`, switched off.
UIUnlockLevel& BuildUnlockLevelDialog(ps::Transform& parent);

}  // namespace ps
