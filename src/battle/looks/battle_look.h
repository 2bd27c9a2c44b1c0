#pragma once
// The procedural look of floors, towers and levels: slabs, rooms, border lines, highlight overlays,
// roofs, gates, foundations and the level's sky and ground. Everything is drawn from shapes on child
// objects, so the controllers can switch the parts on and off.
#include <array>

#include "battle/looks/backdrop_extent.h"
#include "battle/templates/battle_templates.h"
#include "platform/core/component.h"

namespace ps {

class Animator;
class GameObject;
class Transform;

/// Sorting layers of the battle scene, back to front.
struct BattleSorting {
    static constexpr int Sky = -30;
    static constexpr int Hills = -20;
    static constexpr int Ground = -10;
    static constexpr int Foundation = -5;
    static constexpr int Wall = 0;
    static constexpr int Room = 1;
    static constexpr int Lines = 3;
    static constexpr int Overlay = 4;
    static constexpr int Objects = 10;  ///< heroes and interactables
    static constexpr int Gate = 15;     ///< in front of what it locks in
    static constexpr int Labels = 20;   ///< power numbers
};

/// The drawn parts of one floor, for the controller's fields.
struct FloorParts {
    ps::Transform* body = nullptr;
    ps::GameObject* lineBottom = nullptr;
    ps::GameObject* lineLeft = nullptr;
    ps::GameObject* lineRight = nullptr;
    ps::GameObject* linetop = nullptr;
    std::array<ps::GameObject*, 2> overlays{};
    ps::GameObject* gate = nullptr;  ///< the gate object (bars under it), or nullptr
    ps::GameObject* roof = nullptr;  ///< the roof and its flag (a LiftOff on it), or nullptr
};

/// Draws a floor on `floor` (origin at the slab's bottom centre); lines, overlays and the gate start hidden.
FloorParts BuildFloorLook(ps::GameObject& floor, const FloorTemplate& t);
struct TowerLookParts {
    ps::Transform* foundation = nullptr;  ///< the foundation's top centre
    float foundationWidth = 0, foundationDepth = 0;
};
/// Draws a tower's foundation under its floors on `tower`.
TowerLookParts BuildTowerLook(ps::GameObject& tower, const TowerTemplate& t);
/// What BuildLevelLook made that the level moves later.
struct LevelLookParts {
    BackdropExtent extent;            ///< how far the sky, hills and ground reach
    ps::Transform* clouds = nullptr;  ///< parent of the clouds
    float cloudsTop = 0;              ///< top of the highest cloud, in the clouds' space
};
/// Draws the sky, clouds, hills and ground of a level on `level`.
LevelLookParts BuildLevelLook(ps::GameObject& level, const LevelTemplate& t);

/// Lifts the gate's bars while its animator plays "Opening" (a portcullis drawn into the ceiling).
class GateLook : public ps::Component {
  public:
    ps::Animator* anim = nullptr;
    ps::Transform* bars = nullptr;  ///< scaled on y about the floor's ceiling

    void OnEnable() override;
    void Update() override;
};

}  // namespace ps
