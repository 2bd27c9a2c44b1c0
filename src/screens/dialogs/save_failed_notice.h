#pragma once
// The notice shown while the player's progress cannot be saved (a full disk, a locked store): a strip
// at the top of the screen, above the screens and dialogs, that goes away once a save succeeds.
#include "platform/core/component.h"

namespace ps {

class GameObject;
class Transform;
class Scene;

/// Above the game's screens and dialogs, below the advertisement touch blocker.
inline constexpr int kSaveFailedNoticeSortingOrder = 19000;

class SaveFailedNotice : public ps::Component {
  public:
    /// The strip switched on and off; set by BuildSaveFailedNotice.
    ps::GameObject* strip = nullptr;

    /// Follows the data service's save state.
    void Update() override;
};

/// Builds the notice under `parent` (nullptr: a root object), with its strip hidden.
SaveFailedNotice& BuildSaveFailedNotice(ps::Scene& scene, ps::Transform* parent);

}  // namespace ps
