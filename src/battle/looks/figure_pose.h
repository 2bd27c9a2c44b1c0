#pragma once
// Poses a built figure from its animator every frame: the current state's pose in the pose table
// (pose_table.h), at the state's phase, sets the angles of the limbs, the lid, the spikes and the
// cage (blended during cross-fades). While the
// animator is off (a ragdoll) the parts are left to physics.
#include <array>
#include <memory>

#include "battle/looks/figure_builder.h"
#include "battle/looks/pose_table.h"
#include "platform/core/component.h"

namespace ps {

class Animator;

class FigurePose : public ps::Component {
  public:
    FigureRig rig;
    ps::Animator* animator = nullptr;
    std::shared_ptr<const ps::PoseTable> poses;  ///< none: the figure rests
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
