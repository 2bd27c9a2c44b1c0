#include "platform/tween/tween_targets.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace ps::tween {

namespace {

TweenHandle OnTransform(Transform& transform, TweenTrack track, float duration) {
    TweenHandle handle = Make(detail::ManagerOf(transform.gameObject()), std::move(track), duration);
    detail::TargetPart(handle, transform.gameObject(), &transform);
    return handle;
}

// One coordinate of a vector.
enum class Axis { X, Y, Z };
// Returns a reference into `v`, so the getters can read a coordinate and the setters can overwrite
// it through the same function.
float& AxisOf(Vector3& v, Axis axis) {
    return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z;
}

TweenHandle MoveAxis(Transform& transform, Axis axis, float end, float duration, bool local) {
    Transform* t = &transform;
    TweenTrack track;
    if (local) {
        track = detail::LerpTrack(
            [t, axis]() {
                Vector3 p = t->localPosition();
                return TweenValue(AxisOf(p, axis));
            },
            [t, axis](const TweenValue& v) {
                // Read afresh on every step rather than remembered from the start, so tweens on
                // different axes of one Transform can run together. With the position at (1, 2,
                // 3), a Y step to 5 writes (1, 5, 3) and keeps whatever an X tween has just set.
                Vector3 p = t->localPosition();
                AxisOf(p, axis) = v.AsFloat();
                t->SetLocalPosition(p);
            },
            TweenValue(end));
    } else {
        track = detail::LerpTrack(
            [t, axis]() {
                Vector3 p = t->position();
                return TweenValue(AxisOf(p, axis));
            },
            [t, axis](const TweenValue& v) {
                Vector3 p = t->position();
                AxisOf(p, axis) = v.AsFloat();
                t->SetPosition(p);
            },
            TweenValue(end));
    }
    return OnTransform(transform, std::move(track), duration);
}

// The mode decides what is interpolated. Full blends the three angles as plain numbers, so going
// from 0 to 720 degrees makes two whole turns. Shortest turns the end angles into a quaternion
// first, which drops whole turns: from 0 to 270 degrees it goes 90 degrees the other way, and to
// 720 it does not move.
TweenHandle Rotate(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode, bool local) {
    Transform* t = &transform;
    TweenTrack track;
    if (mode == RotateMode::Full) {
        if (local)
            track = detail::LerpTrack([t]() { return TweenValue(t->localEulerAngles()); },
                                      [t](const TweenValue& v) { t->SetLocalEulerAngles(v.AsVector3()); },
                                      TweenValue(endDegrees));
        else
            track = detail::LerpTrack([t]() { return TweenValue(t->eulerAngles()); },
                                      [t](const TweenValue& v) { t->SetEulerAngles(v.AsVector3()); },
                                      TweenValue(endDegrees));
    } else {
        if (local)
            track = detail::LerpTrack([t]() { return TweenValue(t->localRotation()); },
                                      [t](const TweenValue& v) { t->SetLocalRotation(v.AsQuaternion()); },
                                      TweenValue(Quaternion::Euler(endDegrees)));
        else
            track = detail::LerpTrack([t]() { return TweenValue(t->rotation()); },
                                      [t](const TweenValue& v) { t->SetRotation(v.AsQuaternion()); },
                                      TweenValue(Quaternion::Euler(endDegrees)));
        // LerpTrack marks the track as Lerp, which would blend the quaternion's four components
        // separately and leave it off unit length in between. Slerp keeps it a rotation, and also
        // makes a relative end combine by multiplication instead of addition.
        track.kind = TrackKind::Slerp;
        track.eulerInput = true;
    }
    return OnTransform(transform, std::move(track), duration);
}

}  // namespace

TweenManager* detail::ManagerOf(const GameObject& object) {
    return object.scene().engine().tweens();
}

void detail::TargetPart(TweenHandle handle, const GameObject& owner, const void* part) {
    if (TweenManager* manager = handle.manager()) manager->SetTargetPart(handle, owner, part);
}

TweenHandle Make(TweenManager* manager, TweenTrack track, float duration) {
    if (!manager) {
        log::Error("Tween: no TweenManager runs on this engine; the tween was not made");
        return {};
    }
    return manager->Create(std::move(track), duration);
}

Sequence NewSequence(TweenManager* manager) {
    if (!manager) {
        log::Error("Tween: no TweenManager runs on this engine; the sequence was not made");
        return {};
    }
    return manager->CreateSequence();
}

TweenHandle DelayedCall(TweenManager* manager, float seconds, std::function<void()> callback) {
    return Make(manager, TweenTrack{}, seconds).SetEase(Ease::Linear).OnComplete(std::move(callback));
}

TweenHandle MoveTo(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return OnTransform(
        transform,
        detail::LerpTrack([t]() { return TweenValue(t->position()); },
                          [t](const TweenValue& v) { t->SetPosition(v.AsVector3()); }, TweenValue(end)),
        duration);
}

TweenHandle LocalMoveTo(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return OnTransform(
        transform,
        detail::LerpTrack([t]() { return TweenValue(t->localPosition()); },
                          [t](const TweenValue& v) { t->SetLocalPosition(v.AsVector3()); }, TweenValue(end)),
        duration);
}

TweenHandle MoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::X, end, duration, false);
}
TweenHandle MoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::Y, end, duration, false);
}
TweenHandle MoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::Z, end, duration, false);
}
TweenHandle LocalMoveX(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::X, end, duration, true);
}
TweenHandle LocalMoveY(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::Y, end, duration, true);
}
TweenHandle LocalMoveZ(Transform& t, float end, float duration) {
    return MoveAxis(t, Axis::Z, end, duration, true);
}

TweenHandle ScaleTo(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return OnTransform(
        transform,
        detail::LerpTrack([t]() { return TweenValue(t->localScale()); },
                          [t](const TweenValue& v) { t->SetLocalScale(v.AsVector3()); }, TweenValue(end)),
        duration);
}

TweenHandle ScaleTo(Transform& transform, float uniformEnd, float duration) {
    return ScaleTo(transform, Vector3{uniformEnd, uniformEnd, uniformEnd}, duration);
}

TweenHandle RotateTo(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    return Rotate(transform, endDegrees, duration, mode, false);
}

TweenHandle LocalRotateTo(Transform& transform, Vector3 endDegrees, float duration, RotateMode mode) {
    return Rotate(transform, endDegrees, duration, mode, true);
}

// The end is left empty because a punch track is computed from start and amount alone. At least
// one half swing is kept, since a vibrato of 0 would make the wave 0 throughout and nothing would
// move. An elasticity of 0 flattens the swings past the start scale, and 1 leaves them at full
// size.
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    Transform* t = &transform;
    TweenTrack track = detail::LerpTrack([t]() { return TweenValue(t->localScale()); },
                                         [t](const TweenValue& v) { t->SetLocalScale(v.AsVector3()); }, {});
    track.kind = TrackKind::Punch;
    track.amount = TweenValue(punch);
    track.vibrato = std::max(1, vibrato);
    track.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // The wave takes eased progress as its time, so any other curve would bunch or stretch the
    // swings.
    return OnTransform(transform, std::move(track), duration).SetEase(Ease::Linear);
}

// Works on the local position, so the shake follows a moving parent. A vibrato of 1 holds one
// random direction that fades out; the lower limit also keeps the step number computed in
// TweenTrack::Apply from going negative before its conversion to unsigned.
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato) {
    Transform* t = &transform;
    TweenTrack track =
        detail::LerpTrack([t]() { return TweenValue(t->localPosition()); },
                          [t](const TweenValue& v) { t->SetLocalPosition(v.AsVector3()); }, {});
    track.kind = TrackKind::Shake;
    track.amount = TweenValue(strength);
    track.vibrato = std::max(1, vibrato);
    return OnTransform(transform, std::move(track), duration).SetEase(Ease::Linear);
}

namespace {
template <class T>
TweenHandle ToVariable(TweenManager* manager, T& value, T end, float duration) {
    T* p = &value;
    return Make(manager,
                detail::LerpTrack([p]() { return TweenValue(*p); },
                                  [p](const TweenValue& v) { *p = detail::ValueAs<T>(v); }, TweenValue(end)),
                duration);
}
}  // namespace

TweenHandle To(TweenManager* manager, float& value, float end, float duration) {
    return ToVariable(manager, value, end, duration);
}
TweenHandle To(TweenManager* manager, Vector2& value, Vector2 end, float duration) {
    return ToVariable(manager, value, end, duration);
}
TweenHandle To(TweenManager* manager, Vector3& value, Vector3 end, float duration) {
    return ToVariable(manager, value, end, duration);
}
TweenHandle To(TweenManager* manager, Color& value, Color end, float duration) {
    return ToVariable(manager, value, end, duration);
}

}  // namespace ps::tween
