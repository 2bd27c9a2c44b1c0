#pragma once
// Poses a built figure from its animator every frame: the current state's name and phase choose
// the angles of the limbs, the lid, the spikes and the cage (blended during cross-fades). While the
// animator is off (a ragdoll) the parts are left to physics.
#include <array>
#include <string_view>

#include "battle/figure_builder.h"
#include "platform/core/component.h"

namespace ps {

class Animator;

/// One frame's pose: angles in degrees (positive turns a right-facing limb forward), offsets in
/// world units.
struct FigurePoseValues {
    float torso = 0, head = 0, armL = 0, armR = 0, legL = 0, legR = 0;
    float liftX = 0, liftY = 0;  ///< of the whole figure
    float spin = 0;              ///< of the whole figure
    float scale = 1;             ///< of the whole figure
    float lid = 0;               ///< chest lid opening
    float spikes = 0;            ///< 0 hidden .. 1 fully out
    float cage = 0;              ///< 0 closed .. 1 lifted away
};

/// The pose of state `state` at `phase` (0..1 within the state); `loops` counts finished loops
/// of the state (its normalised time), `seed` varies the motion between figures.
FigurePoseValues PoseOf(std::string_view state, float phase, float loops, float seed);

class FigurePose : public ps::Component {
public:
    FigureRig rig;
    ps::Animator* animator = nullptr;
    /// 1 faces right (the hero), -1 faces left (enemies).
    float facing = 1;

    /// Records the rest pose of every part.
    void Awake() override;
    /// Applies the animator's pose (nothing while the animator is off).
    void LateUpdate() override;
    /// Puts every part back to its rest pose.
    void ResetPose();

private:
    void Apply(const FigurePoseValues& pose);
    struct Rest {
        ps::Transform* part = nullptr;
        ps::Vector3 position;
        ps::Vector3 scale;
    };
    std::array<Rest, 11> rest{};
    float seed = 0;
};

}  // namespace ps
