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

    /// Shows the buttons for `cost` (Gold: the gold button and amount; RewardedAds: the advertisement
    /// button, reported as an ad offer) and keeps `onUnlockLevelDecide`. Any other cost type is a
    /// configuration error: logged, the buttons stay as they were, and the action is still kept.
    void Init(const Data::Config::GameMoney& cost, std::function<void(bool)> onUnlockLevelDecide);
    /// Passes true (pay) to the kept action; nothing without one.
    void UnlockLevel();
    /// Passes false (skip) to the kept action; nothing without one.
    void SkipLevel();
    /// Drops the kept action.
    void OnDisable() override;

  private:
    std::function<void(bool)> onUnlockLevelDecide;
};

class Transform;
/// The dialog under `parent`, switched off.
UIUnlockLevel& BuildUnlockLevelDialog(ps::Transform& parent);

}  // namespace ps
