#pragma once
// Runs every tween. Tweens live in a pool of slots (chunks that never move, reused through a free
// list), so making, running and ending tweens allocates nothing in steady state beyond captures too
// big for std::function's inline storage.
//
// Order within one tick: top-level tweens advance in the order they were created; callbacks run as
// their tween reaches them, so tweens completing in the same tick run OnComplete in creation order,
// and a sequence runs its own OnComplete after those of its children. A tween first advances on the
// next tick after it was made: made in an Update, in that frame's Tweens phase; made by a tween
// callback, in the next frame.
//
// A zero-duration tween writes its end value and completes on its first tick (after its delay), so
// the options set in the frame it was made still apply.
//
// Main thread only. Callbacks may create, kill and complete tweens (their own too).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/frame_system.h"
#include "platform/core/object_ref.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_slot.h"

namespace ps {

class Engine;
class GameObject;
class Transform;

class TweenManager final : public FrameSystem {
  public:
    enum class Ticking : uint8_t { EngineFrames, ByHand };

    /// A manager of no engine, ticked by hand (Tick(dt, unscaledDt)); tweens are made on it directly.
    TweenManager();
    /// `engine`'s tween manager (engine.tweens(), where the tween helpers find it) until destroyed,
    /// ticking in the engine's Tweens phase on its game and real frame times (or by hand). `engine`
    /// must outlive it.
    explicit TweenManager(Engine& engine, Ticking ticking = Ticking::EngineFrames);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Advances every tween: game-time tweens by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    void Tick(float deltaTime, float unscaledDeltaTime);
    void Tick(Engine& engine, FramePhase phase) override;

    /// A new tween of `duration` seconds driving `track` (a negative or non-finite duration counts
    /// as 0, with a warning).
    TweenHandle Create(TweenTrack track, float duration);
    /// A new, empty sequence.
    Sequence CreateSequence();

    /// Ends a tween; with `complete` it jumps to its end and runs OnComplete first. False when the
    /// handle does not resolve or names a tween inside a sequence (kill the sequence instead).
    bool Kill(TweenHandle handle, bool complete = false);
    bool Complete(TweenHandle handle) { return Kill(handle, true); }
    /// Ends every tween whose target is `target` (tweens inside sequences are dropped from their
    /// sequence, which goes on); returns how many ended.
    int KillTarget(ObjectRef target, bool complete = false);
    int KillTarget(const GameObject& target, bool complete = false);
    /// Ends only the tweens of that Transform (moves, scales, rotations; not the object's fades).
    int KillTarget(const Transform& target, bool complete = false);
    /// Ends every tween.
    void KillAll(bool complete = false);

    /// Some live tween (also inside a sequence) has `target` as its target.
    bool IsTweening(ObjectRef target) const;
    bool IsTweening(const GameObject& target) const;
    bool IsTweening(const Transform& target) const;
    /// Live top-level tweens and sequences (tweens inside sequences are not counted).
    int ActiveCount() const { return topLevel_; }

    /// Targets `handle` at `owner` and, within it, at `part` (its Transform or one of its
    /// components), which KillTarget(Transform&) and IsTweening(Transform&) tell apart.
    void SetTargetPart(TweenHandle handle, const GameObject& owner, const void* part);

    /// The slot of a live handle, else nullptr. Do not keep the pointer past the current call.
    TweenSlot* Find(uint32_t index, uint32_t generation);
    const TweenSlot* Find(uint32_t index, uint32_t generation) const;
    /// The live manager `id` names, else nullptr.
    static TweenManager* FromId(TweenManagerId id);

  private:
    template <class>
    friend class TweenControls;
    friend class Sequence;

    enum class Place : uint8_t { Append, Join, Insert };
    /// The slot of a live handle made by this manager, else nullptr.
    TweenSlot* Find(TweenHandle handle);
    struct TargetKey {
        ObjectRef object;
        uintptr_t part = 0;  // 0: any part of the object
    };
    struct RunEntry {
        uint32_t index;
        uint32_t generation;
    };
    // Makes slot i the root for RootAlive() checks, restoring the previous root on exit.
    struct RootScope {
        RootScope(TweenManager& m, uint32_t i) : manager(m), saved(m.root_) {
            m.root_ = {i, m.Slot(i).generation};
        }
        ~RootScope() { manager.root_ = saved; }
        RootScope(const RootScope&) = delete;
        RootScope& operator=(const RootScope&) = delete;
        TweenManager& manager;
        RunEntry saved;
    };
    static constexpr uint32_t kChunkShift = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkShift;

    TweenSlot& Slot(uint32_t i) { return chunks_[i >> kChunkShift][i & (kChunkSize - 1)]; }
    const TweenSlot& Slot(uint32_t i) const { return chunks_[i >> kChunkShift][i & (kChunkSize - 1)]; }
    uint32_t Allocate();
    void Retire(uint32_t i);
    void Recycle(uint32_t i);
    void Flush();
    bool RootAlive() const;
    // Defers recycling while tweens run or end (callbacks may be on the stack); the outermost scope
    // recycles what ended and tidies the run list, also when a callback throws.
    struct BusyScope {
        explicit BusyScope(TweenManager& m) : manager(m) { ++m.busy_; }
        ~BusyScope() {
            if (--manager.busy_ == 0) manager.Flush();
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        TweenManager& manager;
    };

    // Building (tween_manager.cpp).
    bool AddChild(Sequence sequence, TweenHandle child, Place place, float atTime);
    bool AddCallback(Sequence sequence, std::function<void()> callback, Place place, float atTime);
    bool AddInterval(Sequence sequence, float seconds, bool prepend);
    /// Writes an explicit start value at once and makes it the start (rotations take Euler degrees).
    void ApplyFrom(TweenSlot& slot, TweenValue value);
    void KillIndex(uint32_t i, bool complete);

    // Playback (tween_playback.cpp).
    void Advance(uint32_t i, float dt);
    void Begin(uint32_t i);
    void Lock(uint32_t i);
    bool Seek(uint32_t i, double pos);
    bool SeekTween(TweenSlot& s, double pos);
    bool SeekSequence(uint32_t i, double pos);
    void SweepLoop(uint32_t i, int loop, float from, float to);
    void SweepForward(uint32_t i, float to);
    void SweepBackward(uint32_t i, float from, float to);
    void BeginLoop(uint32_t i);
    bool SeekChild(uint32_t child, float localPos, bool forward);
    void FinishNow(uint32_t i);
    void ApplyProgress(TweenSlot& s, float t);
    float TotalLength(const TweenSlot& s) const;
    int KillTargetKey(const TargetKey& key, bool complete);
    bool IsTweeningKey(const TargetKey& key) const;
    static bool MatchesTarget(const TweenSlot& s, const TargetKey& key);
    int KillNestedTarget(uint32_t sequence, const TargetKey& key, bool complete);
    int KillInSequence(uint32_t sequence, const TargetKey& key, bool complete);
    bool NestedTweening(const TweenSlot& sequence, const TargetKey& key) const;

    Engine* engine_ = nullptr;
    TweenManagerId id_;
    std::vector<std::unique_ptr<TweenSlot[]>> chunks_;
    uint32_t slotCount_ = 0;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> pendingFree_;
    // Entry lists of ended sequences, handed to the next sequence that needs one, so steady play
    // builds sequences without allocating.
    std::vector<std::vector<SequenceEntry>> spareEntries_;
    void AppendEntry(TweenSlot& sequence, SequenceEntry entry);
    std::vector<RunEntry> running_;
    RunEntry root_{0, 0};  // top-level tween being advanced or completed
    int topLevel_ = 0;
    int busy_ = 0;
    uint32_t shakeSeed_ = 0;
};

}  // namespace ps
