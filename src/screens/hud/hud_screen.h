#pragma once
// The in-game HUD's tutorial: on the first two main levels two hints over the hero teach dragging it
// onto the next tower's floors, and they go away as the hero reaches the floors they lead to.
// Instance() is the last HUD created. Main thread only.
#include <cstdint>
#include <vector>

#include "foundation/instance_slot.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/ui/rect.h"

namespace ps {

class Camera;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
class FloorController;
class UIManager;

class HudScreen : public ps::Component {
  public:
    /// The last HUD created, or nullptr.
    static HudScreen* Instance() { return foundation::InstanceSlot<HudScreen>::Get(); }

    /// Seconds after the HUD is enabled before the first hint shows.
    static constexpr float kFirstHintDelay = 0.5f;
    /// Seconds before the second hint shows.
    static constexpr float kSecondHintDelay = 1.5f;
    /// Seconds before the first hint comes back on level index 1.
    static constexpr float kFirstHintAgainDelay = 5.5f;
    /// World offset of a hint's point above the hero's position.
    static constexpr ps::Vector3 kHintOffset{0, 2, 0};
    /// Where a hint's bubble usually stands above its point (reference pixels); it moves away from
    /// any number it would cover.
    static constexpr ps::Vector2 kBubbleAbove{0, 185};

    /// The HUD area whose local points place the hints.
    ps::ui::RectTransform* content = nullptr;
    ps::ui::RectTransform* content1 = nullptr;
    ps::ui::RectTransform* content2 = nullptr;

    /// Listens to the hero being dropped on a floor.
    void Awake() override;
    /// Shows the first hint after a short wait on main levels 0 and 1.
    void OnEnable() override;
    void OnDestroy() override;

    /// The tutorial's reaction to the hero dropped on `floor`.
    void OnNextFloor(FloorController& floor);
    /// Places `hint` over the hero's world position (nothing without a hero or camera), its bubble and
    /// arrow where they cover no number of the level.
    void WorldPointToScreenPoint(ps::ui::RectTransform& hint);

    int32_t currentLevel() const { return currentLevel_; }

  private:
    ps::Routine FirstHint();
    ps::Routine ShowHintAfter(ps::ui::RectTransform* hint, float seconds);
    void Show(ps::ui::RectTransform* hint);
    static void Hide(ps::ui::RectTransform* hint);
    static bool Shown(const ps::ui::RectTransform* hint);

    /// The boxes of the numbers on screen, in `content`'s local space.
    void GatherNumbers(const ps::Camera& camera);

    int32_t currentLevel_ = 0;
    std::vector<ps::ui::Rect> numbers_;
    ps::ScopedSubscription nextFloor_;
    foundation::InstanceSlot<HudScreen> slot;
};

/// What the built HUD hands to UIManager.
struct BuiltHud {
    HudScreen* hud = nullptr;
    ps::ui::Text* objectiveText = nullptr;
};
/// The HUD under `parent`, wired to `ui`: level label, objective line, restart, skip, home and power-up
/// buttons (with their ad badges) and the two hints; presses elsewhere reach the world.
BuiltHud BuildInGameHud(ps::Transform& parent, UIManager& ui);

}  // namespace ps
