#pragma once
// Ready-made tweens. Each returns the new tween's handle (null, with an error in the log, when there
// is no manager to make it). A tween of a Transform or a component is made by the tween manager of
// its object's engine (Engine::tweens()); the others name their manager. Start values are read when
// the tween starts (after its delay).
// Tweens of a Transform or a component have its GameObject as target: they end quietly when it
// is destroyed, and TweenManager::KillTarget reaches them (KillTarget(Transform&) only the
// Transform's own moves, scales and rotations). An object returned to the object pool is not
// destroyed: kill its tweens when despawning it.
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_track.h"
#include "platform/tween/tween_types.h"

namespace ps {
class Transform;
class TweenManager;
}  // namespace ps

namespace ps::tween {

/// Registers `track` with `manager` (null handle and an error when it is null).
TweenHandle Make(TweenManager* manager, TweenTrack track, float duration);
/// A new, empty sequence of `manager` (null handle and an error when it is null).
Sequence NewSequence(TweenManager* manager);
/// Calls `callback` after `seconds` (a tween that drives nothing; kill it to cancel the call).
TweenHandle DelayedCall(TweenManager* manager, float seconds, std::function<void()> callback);

// Transform: position (world, local, one axis), scale, rotation, punch and shake.
TweenHandle MoveTo(Transform& transform, Vector3 end, float duration);
TweenHandle LocalMoveTo(Transform& transform, Vector3 end, float duration);
/// World position on one axis; the other two are left as they are on every step.
TweenHandle MoveX(Transform& transform, float end, float duration);
TweenHandle MoveY(Transform& transform, float end, float duration);
TweenHandle MoveZ(Transform& transform, float end, float duration);
/// Local position on one axis.
TweenHandle LocalMoveX(Transform& transform, float end, float duration);
TweenHandle LocalMoveY(Transform& transform, float end, float duration);
TweenHandle LocalMoveZ(Transform& transform, float end, float duration);
/// Local scale.
TweenHandle ScaleTo(Transform& transform, Vector3 end, float duration);
TweenHandle ScaleTo(Transform& transform, float uniformEnd, float duration);
/// World rotation to Euler angles in degrees (relative: turn by them).
TweenHandle RotateTo(Transform& transform, Vector3 endDegrees, float duration,
                     RotateMode mode = RotateMode::Shortest);
/// Local rotation to Euler angles in degrees (relative: turn by them).
TweenHandle LocalRotateTo(Transform& transform, Vector3 endDegrees, float duration,
                          RotateMode mode = RotateMode::Shortest);
/// Local scale swings towards start + punch and back, `vibrato` half swings shrinking to rest;
/// `elasticity` (0..1) is how far the swings go past the start scale. Ends at the start scale.
TweenHandle PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
/// Local position jumps to random offsets within ±strength, `vibrato` times over the tween,
/// shrinking to nothing; ends at the start position.
TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10);

// Plain values. The variable must outlive the tween (or set a target, or kill the tween).
TweenHandle To(TweenManager* manager, float& value, float end, float duration);
TweenHandle To(TweenManager* manager, Vector2& value, Vector2 end, float duration);
TweenHandle To(TweenManager* manager, Vector3& value, Vector3 end, float duration);
TweenHandle To(TweenManager* manager, Color& value, Color end, float duration);

namespace detail {
/// The tween manager of `object`'s engine, or nullptr.
TweenManager* ManagerOf(const GameObject& object);

template <class T>
T ValueAs(const TweenValue& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.AsFloat();
    else if constexpr (std::is_same_v<T, Vector2>)
        return v.AsVector2();
    else if constexpr (std::is_same_v<T, Vector3>)
        return v.AsVector3();
    else if constexpr (std::is_same_v<T, Color>)
        return v.AsColor();
    else
        static_assert(sizeof(T) == 0, "tweens animate float, Vector2, Vector3 or Color");
}

template <class Get, class Set>
TweenTrack LerpTrack(Get get, Set set, TweenValue end) {
    TweenTrack track;
    track.kind = TrackKind::Lerp;
    track.get = std::move(get);
    track.set = std::move(set);
    track.end = end;
    return track;
}

/// Targets `handle` at `part` (a Transform or component) of `owner`.
void TargetPart(TweenHandle handle, const GameObject& owner, const void* part);

template <class T>
TweenHandle WithOwnerTarget(T& target, TweenHandle handle) {
    if constexpr (requires(T & t) { t.gameObject().Ref(); })
        detail::TargetPart(handle, target.gameObject(), &target);
    return handle;
}
}  // namespace detail

/// The tween manager of `target`'s object when it is a component, else nullptr.
template <class T>
TweenManager* ManagerFor(T& target) {
    if constexpr (requires(T & t) { t.gameObject(); })
        return detail::ManagerOf(target.gameObject());
    else
        return nullptr;
}

/// A value reached through a getter and a setter (T is float, Vector2, Vector3 or Color). Small
/// captures (a pointer or two) keep the tween free of heap allocations.
template <class T, class Get, class Set>
TweenHandle To(TweenManager* manager, Get get, Set set, T end, float duration) {
    return Make(manager,
                detail::LerpTrack([get = std::move(get)]() { return TweenValue(get()); },
                                  [set = std::move(set)](const TweenValue& v) { set(detail::ValueAs<T>(v)); },
                                  TweenValue(end)),
                duration);
}

// Anything drawn with a colour: a `target` with `Color color()` and `SetColor(Color)` (renderers,
// interface images and texts). A component target makes its GameObject the tween's target and its
// engine's tween manager the one that runs it; a target that is no component cannot be tweened.

/// Colour, all four channels.
template <class T>
TweenHandle ColorTo(T& target, Color end, float duration) {
    T* t = &target;
    return detail::WithOwnerTarget(
        target,
        Make(ManagerFor(target),
             detail::LerpTrack([t]() { return TweenValue(t->color()); },
                               [t](const TweenValue& v) { t->SetColor(v.AsColor()); }, TweenValue(end)),
             duration));
}

/// Alpha only; the other channels are left as they are on every step.
template <class T>
TweenHandle FadeTo(T& target, float alpha, float duration) {
    T* t = &target;
    return detail::WithOwnerTarget(
        target,
        Make(ManagerFor(target),
             detail::LerpTrack([t]() { return TweenValue(t->color().a); },
                               [t](const TweenValue& v) { t->SetColor(t->color().WithAlpha(v.AsFloat())); },
                               TweenValue(alpha)),
             duration));
}

// Interface rectangles: a `target` with `Vector2 anchoredPosition()` and `SetAnchoredPosition(Vector2)`.

template <class T>
TweenHandle AnchorPosTo(T& target, Vector2 end, float duration) {
    T* t = &target;
    return detail::WithOwnerTarget(
        target, Make(ManagerFor(target),
                     detail::LerpTrack([t]() { return TweenValue(t->anchoredPosition()); },
                                       [t](const TweenValue& v) { t->SetAnchoredPosition(v.AsVector2()); },
                                       TweenValue(end)),
                     duration));
}

/// Anchored x only.
template <class T>
TweenHandle AnchorPosX(T& target, float end, float duration) {
    T* t = &target;
    return detail::WithOwnerTarget(
        target, Make(ManagerFor(target),
                     detail::LerpTrack([t]() { return TweenValue(t->anchoredPosition().x); },
                                       [t](const TweenValue& v) {
                                           Vector2 p = t->anchoredPosition();
                                           p.x = v.AsFloat();
                                           t->SetAnchoredPosition(p);
                                       },
                                       TweenValue(end)),
                     duration));
}

/// Anchored y only.
template <class T>
TweenHandle AnchorPosY(T& target, float end, float duration) {
    T* t = &target;
    return detail::WithOwnerTarget(
        target, Make(ManagerFor(target),
                     detail::LerpTrack([t]() { return TweenValue(t->anchoredPosition().y); },
                                       [t](const TweenValue& v) {
                                           Vector2 p = t->anchoredPosition();
                                           p.y = v.AsFloat();
                                           t->SetAnchoredPosition(p);
                                       },
                                       TweenValue(end)),
                     duration));
}

}  // namespace ps::tween
