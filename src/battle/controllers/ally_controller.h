#pragma once
// A captive ally: freed by the hero (cheers on an ordinary level, is hit free on a bonus level) and
// plays its win or lost animation when the level ends.
#include <vector>

#include "battle/controllers/interact_obj_controller.h"
#include "platform/base/event.h"

namespace ps {

class AllyController : public InteractObjController {
  public:
    /// Set by the template: the victory animations ("WinAnim") one is drawn from.
    std::vector<int> winRandomAnimIndexes;

    /// Listens to the end of the level while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Base Init, then "IsBonus".
    void Init(InteractObj* data) override;
    /// "Hit" on a bonus level, else "Win"; label off; Interacted. The ally stays.
    void OnStopInteract() override;
    /// End of the level: a random "WinAnim", then "Win" or "Lost".
    void OnGameEnd(bool gameWin);

  protected:
    /// Resets "Win" and "Lost", then the base Remove.
    void Remove() override;

  private:
    ps::ScopedSubscription gameEndListener;
};

}  // namespace ps
