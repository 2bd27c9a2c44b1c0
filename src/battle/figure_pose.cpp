/*
 * Turns an animation state's name and phase into joint angles, offsets and scales, and writes them
 * to the figure's transforms. LateUpdate samples PoseOf for the current state, samples it again
 * for the previous state during a transition, mixes the two and hands the result to Apply. Awake
 * has to run first, because it fills `rest` and both Apply and ResetPose skip parts that were not
 * recorded. Each pose is built from the recorded rest values rather than from the last frame, so
 * nothing drifts.
 */
#include "battle/figure_pose.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/anim/animator.h"
#include "platform/base/math.h"
#include "platform/core/game_object.h"

namespace ps {

namespace {

constexpr float kTau = 6.2831853f;

// The phase is counted in whole turns, so 0.25 gives the peak of 1. Whole numbers of cycles end
// where they began, which keeps a looping state free of jumps.
float Wave(float phase, float cycles = 1) { return std::sin(phase * kTau * cycles); }
// The cubic is flat at both ends, so motions start and stop gently: t 0.25 becomes about 0.16, and
// t outside 0..1 holds the end value.
float Smooth(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return a + (b - a) * t;
}
/// 0 → 1 between `from` and `to`, smoothed.
float Ramp(float t, float from, float to) { return Smooth(0, 1, (t - from) / (to - from)); }
bool Is(std::string_view state, std::string_view name) { return state == name; }
bool Starts(std::string_view state, std::string_view prefix) { return state.substr(0, prefix.size()) == prefix; }

/// A blow: wind back until `strike`, swing through, recover.
void Swing(FigurePoseValues& p, float t, float strike, float windBack, float through) {
    // With `strike` 0.45 the arm winds back until 0.36, swings through by 0.45, holds until 0.6
    // and is at rest again at 1.
    const float wind = Ramp(t, 0, strike * 0.8f);
    const float hit = Ramp(t, strike * 0.8f, strike);
    const float back = Ramp(t, strike + 0.15f, 1);
    // The factor (1 - hit) fades the wind-up out while the swing fades in, so the arm passes from
    // `windBack` to `through` without a jump.
    p.armR = (windBack * wind) * (1 - hit) + through * hit * (1 - back);
    p.armL = -p.armR * 0.3f;
    p.torso = -8 * wind * (1 - hit) + 14 * hit * (1 - back);
    p.legR = 20 * hit * (1 - back);
    p.legL = -20 * hit * (1 - back);
}

}  // namespace

// A name that matches no branch returns the default pose, and a branch leaves the fields it does
// not set at their defaults.
FigurePoseValues PoseOf(std::string_view state, float t, float loops, float seed) {
    FigurePoseValues p;
    // Only the resting states use the seeded wave; the other states follow the phase alone, so
    // blows stay tied to the animator's timing.
    const float breathe = Wave(t + seed);
    if (Is(state, "Idle") || Is(state, "Closed") || Is(state, "Float") || Is(state, "Captive")) {
        p.armL = 4 + 3 * breathe;
        p.armR = -4 - 3 * breathe;
        p.liftY = 0.025f * breathe;
        if (Is(state, "Float")) {
            p.liftY = 0.14f * breathe;
            p.spin = 6 * Wave(t + seed, 1);
        }
        if (Is(state, "Closed")) p.scale = 1 + 0.025f * breathe;
        if (Is(state, "Captive")) {
            p.armL = -35 + 6 * breathe;
            p.armR = -35 - 6 * breathe;
            p.head = -12 + 6 * Wave(t, 2);
            p.liftX = 0.04f * Wave(t, 2);
        }
        if (Is(state, "Idle")) p.spikes = 0.12f;
    } else if (Is(state, "Run")) {
        p.legL = 38 * Wave(t);
        p.legR = -38 * Wave(t);
        p.armL = -32 * Wave(t);
        p.armR = 32 * Wave(t);
        p.torso = -9;
        // The absolute value gives two rises per stride, highest at phases 0.25 and 0.75, when the
        // legs are furthest apart.
        p.liftY = 0.08f * std::fabs(Wave(t));
    } else if (Is(state, "Grab")) {
        p.scale = 1.12f;
        p.armL = -165 + 8 * Wave(t, 2);
        p.armR = -165 - 8 * Wave(t, 2);
        p.legL = 14 * Wave(t, 2);
        p.legR = -14 * Wave(t, 2);
        p.spin = 4 * Wave(t);
    } else if (Is(state, "Attack") || Is(state, "Attack0")) {
        Swing(p, t, 0.45f, -150, 85);
        p.liftX = 0.25f * Ramp(t, 0.3f, 0.45f) * (1 - Ramp(t, 0.6f, 1));
    } else if (Is(state, "Attack1")) {  // a lunging thrust
        Swing(p, t, 0.42f, -40, 95);
        p.liftX = 0.55f * Ramp(t, 0.3f, 0.42f) * (1 - Ramp(t, 0.6f, 1));
    } else if (Is(state, "Attack2")) {  // a spinning cut
        Swing(p, t, 0.5f, -120, 110);
        // The full turn ends at the strike and is then held; -360 looks the same as 0, so the
        // state needs no turn back.
        p.spin = -360 * Ramp(t, 0.2f, 0.5f);
    } else if (Is(state, "Attack3")) {  // a leaping overhead blow
        Swing(p, t, 0.5f, -175, 70);
        // Half a sine wave makes the leap: it peaks at t 0.25 and lands at 0.5, just as the blow
        // strikes.
        p.liftY = 0.7f * std::sin(std::clamp(t / 0.5f, 0.0f, 1.0f) * ps::kPi);
        p.liftX = 0.3f * Ramp(t, 0.1f, 0.5f) * (1 - Ramp(t, 0.6f, 1));
    } else if (Is(state, "AttackBoss")) {
        Swing(p, t, 0.3f, -175, 95);
        p.liftY = 1.2f * std::sin(std::clamp(t / 0.3f, 0.0f, 1.0f) * ps::kPi);
        p.scale = 1 + 0.15f * Ramp(t, 0.0f, 0.25f) * (1 - Ramp(t, 0.35f, 0.6f));
    } else if (Starts(state, "HitAlly")) {  // quick blows, one per freed figure
        int count = 0;
        for (char c : state.substr(7))
            if (c >= '0' && c <= '9') count = count * 10 + (c - '0');
        // A name without digits counts as one blow, and larger counts stop at 12.
        const float n = static_cast<float>(std::clamp(count, 1, 12));
        // Each blow replays the whole swing in its share of the state: with "HitAlly3", t 0.5
        // becomes 1.5 and so is halfway through the second blow.
        const float local = std::fmod(t * n, 1.0f);
        Swing(p, local, 0.45f, -110, 80);
    } else if (Is(state, "Hit")) {
        const float k = std::sin(t * ps::kPi);
        p.torso = 18 * k;
        p.head = 14 * k;
        p.armL = -30 * k;
        p.armR = -30 * k;
        p.liftX = -0.18f * k;
        p.scale = 1 - 0.06f * k;
    } else if (Is(state, "Pickup") || Is(state, "Get")) {
        const float up = std::sin(std::clamp(t, 0.0f, 1.0f) * ps::kPi);
        p.armL = -170 * up;
        p.armR = -170 * up;
        p.liftY = 0.25f * up;
        p.scale = 1 + 0.1f * up;
        if (Is(state, "Pickup")) {  // reach down for the chest first
            const float reach = Ramp(t, 0, 0.3f) * (1 - Ramp(t, 0.35f, 0.55f));
            p.torso = -35 * reach;
            // `reach` weighs the two motions against each other: at t 0.3 it is 1 and the arm
            // points down at 70, and by 0.55 it is 0 and the arm is raised to about -168.
            p.armR = 70 * reach - 170 * up * (1 - reach);
            p.armL = p.armR;
        }
    } else if (Is(state, "ChangeSize")) {
        p.armL = -100 + 10 * Wave(t, 6);
        p.armR = -100 - 10 * Wave(t, 6);
        p.legL = -12;
        p.legR = 12;
        p.liftX = 0.04f * Wave(t, 9);
    } else if (Is(state, "Win") || Starts(state, "Dance") || Is(state, "Freed")) {
        const float hop = std::fabs(Wave(t, Is(state, "Dance1") ? 2.0f : 1.0f));
        p.liftY = 0.35f * hop;
        p.armL = -150 + 25 * Wave(t, 2);
        p.armR = -150 - 25 * Wave(t, 2);
        p.legL = 12 * hop;
        p.legR = -12 * hop;
        if (Is(state, "Dance2")) p.spin = 20 * Wave(t);
        // Finished loops are added so that the cage rises during the first pass only and then
        // stays lifted.
        if (Is(state, "Freed")) p.cage = std::min(1.0f, loops + t);
        else if (Starts(state, "Dance")) p.cage = 1;
    } else if (Is(state, "Sad")) {
        p.head = 28;
        p.torso = 10;
        p.armL = 8;
        p.armR = 8;
        p.liftY = -0.04f * std::fabs(Wave(t, 2));
        p.cage = loops > 0 ? 1 : 0;
    } else if (Is(state, "Die")) {
        const float k = Ramp(t, 0, 1);
        p.torso = 45 * k;
        p.head = 30 * k;
        p.armL = -60 * k;
        p.armR = -80 * k;
        p.legL = 20 * k;
        p.legR = -10 * k;
        p.liftY = -0.2f * k;
    } else if (Is(state, "Blown")) {
        p.spin = -540 * t;
        p.armL = -120;
        p.armR = -60;
        p.legL = 40;
        p.legR = -30;
    } else if (Is(state, "Open")) {
        p.lid = 115 * Ramp(t, 0, 0.45f);
        p.scale = 1 + 0.12f * std::sin(std::clamp(t / 0.45f, 0.0f, 1.0f) * ps::kPi);
    } else if (Is(state, "Strike")) {
        p.spikes = Ramp(t, 0.05f, 0.25f) * (1 - Ramp(t, 0.7f, 0.95f));
        p.liftX = 0.03f * Wave(t, 8) * (1 - Ramp(t, 0.3f, 0.5f));
    }
    return p;
}

void FigurePose::Awake() {
    if (!animator) animator = GetComponent<ps::Animator>();
    // The order here fixes the slot numbers that Apply uses, so a new part must go at the end and
    // `rest` must grow with it. The hand is recorded for ResetPose, but Apply does not move it.
    ps::Transform* parts[] = {rig.visual, rig.torso, rig.head,  rig.armL,  rig.armR, rig.legL,
                              rig.legR,   rig.hand,  rig.cage,  rig.lid,   rig.spikes};
    // Parts this figure lacks keep a null entry, which every later use tests.
    for (size_t i = 0; i < rest.size(); ++i)
        if (parts[i]) rest[i] = {parts[i], parts[i]->localPosition(), parts[i]->localScale()};
    // Figures of one template move a little apart from each other.
    seed = static_cast<float>(reinterpret_cast<uintptr_t>(this) % 97) / 97.0f;
}

// Rotations are not recorded: the rest pose of every part is taken to be unrotated, as it is in
// Apply.
void FigurePose::ResetPose() {
    for (const Rest& r : rest) {
        if (!r.part) continue;
        r.part->SetLocalPositionAndRotation(r.position, ps::Quaternion::Identity());
        r.part->SetLocalScale(r.scale);
    }
    // This follows the loop because the loop writes the recorded scale without the facing. Taking
    // the absolute value first means the sign comes from `facing` alone.
    if (rest[0].part) {
        const ps::Vector3 s = rest[0].scale;
        rest[0].part->SetLocalScale({std::fabs(s.x) * facing, s.y, s.z});
    }
}

void FigurePose::LateUpdate() {
    if (!animator || !animator->isActiveAndEnabled()) return;
    // Rounding down leaves the number of finished loops: a normalised time of 2.3 gives 2.
    FigurePoseValues pose = PoseOf(animator->CurrentState(), animator->Phase(), std::floor(animator->NormalizedTime()), seed);
    if (animator->IsInTransition()) {
        const FigurePoseValues from = PoseOf(animator->PreviousState(), animator->PreviousPhase(), 0, seed);
        const float w = animator->BlendWeight();
        auto mix = [w](float a, float b) { return a + (b - a) * w; };
        // The values are listed in the order the struct declares its fields; a new field needs its
        // place here, or it takes its default during blends.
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
        // Offsets grow with the figure: a liftY of 0.35 on a height of 2 raises it by 0.28. The
        // lower bound keeps some movement when the height is tiny or zero.
        const float height = std::max(rig.height, 0.1f);
        visual.part->SetLocalPositionAndRotation(
            visual.position + ps::Vector3{pose.liftX * facing * height * 0.4f, pose.liftY * height * 0.4f, 0},
            ps::Quaternion::Euler({0, 0, -pose.spin * facing}));
        // A negative x scale mirrors the drawing for figures that face left.
        visual.part->SetLocalScale({std::fabs(visual.scale.x) * facing * pose.scale, visual.scale.y * pose.scale, visual.scale.z});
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
        // The cage shrinks over the last 40 percent of its lift: at 0.8 it has half its size and
        // at 1 it is gone.
        const float keep = 1 - std::clamp((pose.cage - 0.6f) / 0.4f, 0.0f, 1.0f);
        rest[8].part->SetLocalScale(rest[8].scale * keep);
    }
    if (rest[9].part) rest[9].part->SetLocalPositionAndRotation(rest[9].position, ps::Quaternion::Euler({0, 0, pose.lid}));
    if (rest[10].part)
        rest[10].part->SetLocalPosition(rest[10].position + ps::Vector3{0, pose.spikes * rig.height * 0.55f, 0});
}

}  // namespace ps
