/*
 * Moves the parts of a figure according to its animator. Awake records where each part rests,
 * LateUpdate fetches the current state's values from the pose table, blends them with the previous
 * state's during a transition, and Apply writes them as offsets from the rest pose. Because each
 * frame starts from the recorded rest, nothing accumulates. The order of parts in `rest` is shared
 * by all of these methods.
 */
#include "battle/looks/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"

namespace ps {

// The rig has to be filled before this runs, since parts assigned later are not recorded and stay
// unposed. The indices used in Apply follow the order of this list.
void FigurePose::Awake() {
    if (!animator) animator = GetComponent<ps::Animator>();
    ps::Transform* parts[] = {rig.visual, rig.torso, rig.head, rig.armL, rig.armR,  rig.legL,
                              rig.legR,   rig.hand,  rig.cage, rig.lid,  rig.spikes};
    for (size_t i = 0; i < rest.size(); ++i)
        if (parts[i]) rest[i] = {parts[i], parts[i]->localPosition(), parts[i]->localScale()};
    // Figures of one template move a little apart from each other.
    seed = static_cast<float>(reinterpret_cast<uintptr_t>(this) % 97) / 97.0f;
}

void FigurePose::ResetPose() {
    for (const Rest& r : rest) {
        if (!r.part) continue;
        r.part->SetLocalPositionAndRotation(r.position, ps::Quaternion::Identity());
        r.part->SetLocalScale(r.scale);
    }
    // The loop restored the recorded width; the facing is put back on top, with fabs so that an
    // already mirrored figure is not flipped twice.
    if (rest[0].part) {
        const ps::Vector3 s = rest[0].scale;
        rest[0].part->SetLocalScale({std::fabs(s.x) * facing, s.y, s.z});
    }
}

void FigurePose::LateUpdate() {
    if (!animator || !animator->isActiveAndEnabled() || !poses) return;
    // The whole part of the normalized time is the number of finished loops: 2.3 gives 2.
    FigurePoseValues pose =
        poses->Of(animator->CurrentState(), animator->Phase(), std::floor(animator->NormalizedTime()), seed);
    if (animator->IsInTransition()) {
        const FigurePoseValues from =
            poses->Of(animator->PreviousState(), animator->PreviousPhase(), 0, seed);
        const float w = animator->BlendWeight();
        // Weight 0 is the previous pose and 1 the current one: from 40 to 0 degrees at 0.25 gives
        // 30.
        auto mix = [w](float a, float b) { return a + (b - a) * w; };
        pose = {mix(from.torso, pose.torso), mix(from.head, pose.head),   mix(from.armL, pose.armL),
                mix(from.armR, pose.armR),   mix(from.legL, pose.legL),   mix(from.legR, pose.legR),
                mix(from.liftX, pose.liftX), mix(from.liftY, pose.liftY), mix(from.spin, pose.spin),
                mix(from.scale, pose.scale), mix(from.lid, pose.lid),     mix(from.spikes, pose.spikes),
                mix(from.cage, pose.cage)};
    }
    Apply(pose);
}

void FigurePose::Apply(const FigurePoseValues& pose) {
    auto turn = [](const Rest& r, float degrees) {
        if (r.part) r.part->SetLocalPositionAndRotation(r.position, ps::Quaternion::Euler({0, 0, degrees}));
    };
    const Rest& visual = rest[0];
    if (visual.part) {
        // Lifts are scaled by the figure's height: liftY 0.5 on a height of 2.4 raises it by 0.48.
        const float height = std::max(rig.height, 0.1f);
        visual.part->SetLocalPositionAndRotation(
            visual.position + ps::Vector3{pose.liftX * facing * height * 0.4f, pose.liftY * height * 0.4f, 0},
            ps::Quaternion::Euler({0, 0, -pose.spin * facing}));
        visual.part->SetLocalScale(
            {std::fabs(visual.scale.x) * facing * pose.scale, visual.scale.y * pose.scale, visual.scale.z});
    }
    turn(rest[1], pose.torso);
    turn(rest[2], pose.head);
    turn(rest[3], pose.armL);
    turn(rest[4], pose.armR);
    turn(rest[5], pose.legL);
    turn(rest[6], pose.legR);
    if (rest[8].part) {
        const float lift = pose.cage * rig.height * 1.4f;
        rest[8].part->SetLocalPosition(rest[8].position + ps::Vector3{0, lift, 0});
        // The cage shrinks over the last part of its lift: full size up to 0.6, half at 0.8, gone
        // at 1.
        const float keep = 1 - std::clamp((pose.cage - 0.6f) / 0.4f, 0.0f, 1.0f);
        rest[8].part->SetLocalScale(rest[8].scale * keep);
    }
    if (rest[9].part)
        rest[9].part->SetLocalPositionAndRotation(rest[9].position, ps::Quaternion::Euler({0, 0, pose.lid}));
    if (rest[10].part)
        rest[10].part->SetLocalPosition(rest[10].position +
                                        ps::Vector3{0, pose.spikes * rig.height * 0.55f, 0});
}

}  // namespace ps
