#pragma once
// Rules that show an interface element only on some kinds of level (such as an advertisement badge
// that has no meaning on a level without ads). Main thread only.
#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/object_ref.h"

namespace ps {

class GameDataManager;

/// Active exactly when both conditions hold: the level condition (always true unless
/// `hideOnNoAdsLevel`; then the level shows no ads when `reverseHideOnNoAdsLevel`, it shows ads when
/// not) and the challenge condition (the same with `hideOnChallenge` and `reverseHideOnChallenge`).
/// Evaluated when it starts, when the player reaches a new level and when a level is loaded.
class AutoHideUI : public ps::Component {
  public:
    bool hideOnNoAdsLevel = true;
    bool reverseHideOnNoAdsLevel = false;
    bool hideOnChallenge = false;
    bool reverseHideOnChallenge = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Whether the element should be shown for a level of these kinds.
    bool ShouldShow(bool isNoAdsLevel, bool isChallenge) const;
    /// Applies ShouldShow to the running session.
    void Evaluate();

  private:
    ps::ScopedSubscription reachNewLevel_;
    ps::ScopedSubscription gameLoaded_;
};

/// Active exactly when the level is not a challenge (with `reverse`: exactly when it is). Evaluated
/// when it starts and whenever a level is loaded.
class AutoHideChallengeUI : public ps::Component {
  public:
    bool reverse = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Evaluate();

  private:
    ps::ScopedSubscription gameLoaded_;
};

}  // namespace ps
