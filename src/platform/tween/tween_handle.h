#pragma once
// Handles to tweens: the manager that made the tween, a slot index and the slot's generation; the zero
// handle is null. A handle stops resolving once its tween has completed or been killed, or its manager
// is gone, so keeping one is always safe. Every call on a handle that does not resolve does nothing
// (and returns false, 0 or itself).
//
// Set a tween's options in the frame it is made, before its first tick; a tween added to a sequence
// is driven by that sequence.
#include <cstdint>
#include <functional>

#include "platform/core/object_ref.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_types.h"
#include "platform/tween/tween_value.h"

namespace ps {

class GameObject;
class TweenManager;

/// Which manager made a tween: its place among the live managers and that place's generation.
struct TweenManagerId {
    uint32_t slot = 0;  // place + 1; 0: none
    uint32_t generation = 0;
    constexpr bool operator==(const TweenManagerId&) const = default;
};

/// The options every tween and sequence shares, returning the handle itself for chaining.
template <class Self>
class TweenControls {
  public:
    constexpr TweenControls() = default;

    /// Alive: waiting for its delay, playing, or part of a live sequence.
    bool IsActive() const;
    constexpr bool IsNull() const { return index_ == 0; }
    constexpr uint32_t index() const { return index_; }
    constexpr uint32_t generation() const { return generation_; }
    constexpr bool operator==(const TweenControls&) const = default;
    /// The manager that made the tween, while it exists; else nullptr.
    TweenManager* manager() const;

    /// Ease of the tween's progress (default kDefaultEase). Ignored by sequences (their timeline
    /// runs linearly; ease their children).
    Self& SetEase(Easing easing);
    /// Ease by a curve evaluated on normalised time (the curve is copied once).
    Self& SetEase(const AnimationCurve& curve);
    /// Seconds to wait before starting; start values are read when the delay is over.
    Self& SetDelay(float seconds);
    /// Plays `count` times (0 or 1: once; -1: forever). An endless tween never completes by itself.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    /// The end value becomes an offset added to the start value.
    Self& SetRelative(bool relative = true);
    /// Runs on real (unscaled) frame time instead of game time: for interfaces shown while paused.
    Self& SetUnscaledTime(bool unscaled = true);
    /// The tween ends quietly (no OnComplete, no further writes) once `target` is destroyed.
    Self& SetTarget(ObjectRef target);
    Self& SetTarget(const GameObject& target);
    /// Starts from `value` instead of the current one; `value` is written at once.
    Self& From(TweenValue value);
    /// Called once, when the delay is over and the start values have been read.
    Self& OnStart(std::function<void()> callback);
    /// Called after every step that changed the tween's values.
    Self& OnUpdate(std::function<void()> callback);
    /// Called once, when the last loop ends or on Complete() / Kill(true); never on a quiet kill.
    Self& OnComplete(std::function<void()> callback);

    /// Ends the tween; with `complete` it first jumps to its end and runs OnComplete.
    bool Kill(bool complete = false) const;
    /// Jumps to the end and runs OnComplete (an endless tween: the end of its current loop).
    bool Complete() const;
    /// Seconds of one loop (a sequence: of its whole timeline), without the delay; 0 when null.
    float Duration() const;

  protected:
    friend class TweenManager;
    constexpr TweenControls(TweenManagerId manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenManagerId manager_;
    uint32_t index_ = 0;  // slot + 1; 0 is null
    uint32_t generation_ = 0;
};

class TweenHandle : public TweenControls<TweenHandle> {
  public:
    constexpr TweenHandle() = default;

  private:
    friend class TweenManager;
    template <class>
    friend class TweenControls;
    friend class Sequence;
    constexpr TweenHandle(TweenManagerId manager, uint32_t index, uint32_t generation)
        : TweenControls(manager, index, generation) {}
};

/// A timeline of tweens, intervals and callbacks; itself a tween (delay, loops, callbacks, target).
/// Build it in the frame it is made; once it has started (or been nested) it cannot change.
/// Children run in order of their start times (ties: in the order they were added). A child's
/// delay shifts it on the timeline. A child's OnComplete runs each time a forward pass finishes it;
/// callbacks run when a forward pass reaches their time (a Yoyo loop's backward pass runs neither).
class Sequence : public TweenControls<Sequence> {
  public:
    constexpr Sequence() = default;
    operator TweenHandle() const { return TweenHandle(manager_, index_, generation_); }

    /// Adds `tween` at the end of the timeline.
    Sequence& Append(TweenHandle tween);
    /// Adds `tween` at the start time of the last tween added (playing alongside it).
    Sequence& Join(TweenHandle tween);
    /// Adds `tween` at `atTime` seconds from the start; does not move the append point backwards.
    Sequence& Insert(float atTime, TweenHandle tween);
    /// Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    /// Shifts everything by `seconds` later.
    Sequence& PrependInterval(float seconds);
    /// Calls `callback` at the end of the timeline so far.
    Sequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` at `atTime` seconds from the start.
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

  private:
    friend class TweenManager;
    template <class>
    friend class TweenControls;
    constexpr Sequence(TweenManagerId manager, uint32_t index, uint32_t generation)
        : TweenControls(manager, index, generation) {}
};

}  // namespace ps
