#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"

namespace ps {

namespace {
// The live managers by place, so a handle can tell whether the manager that made it still exists.
struct ManagerPlace {
    TweenManager* manager = nullptr;
    uint32_t generation = 0;
};
std::vector<ManagerPlace>& ManagerPlaces() {
    static std::vector<ManagerPlace> places;
    return places;
}

TweenManagerId TakePlace(TweenManager& manager) {
    auto& places = ManagerPlaces();
    auto it = std::find_if(places.begin(), places.end(), [](const ManagerPlace& p) { return !p.manager; });
    if (it == places.end()) it = places.insert(places.end(), ManagerPlace{});
    it->manager = &manager;
    ++it->generation;
    return {static_cast<uint32_t>(it - places.begin()) + 1, it->generation};
}
}  // namespace

TweenManager* TweenManager::FromId(TweenManagerId id) {
    const auto& places = ManagerPlaces();
    if (id.slot == 0 || id.slot > places.size()) return nullptr;
    const ManagerPlace& place = places[id.slot - 1];
    return place.generation == id.generation ? place.manager : nullptr;
}

TweenManager::TweenManager() : id_(TakePlace(*this)) {}

TweenManager::TweenManager(Engine& engine, Ticking ticking) : engine_(&engine), id_(TakePlace(*this)) {
    engine.Attach(*this);
    if (ticking == Ticking::EngineFrames) engine.AddSystem(FramePhase::Tweens, *this);
}

TweenManager::~TweenManager() {
    if (engine_) {
        engine_->RemoveSystem(*this);
        engine_->Detach(*this);
    }
    ManagerPlaces()[id_.slot - 1].manager = nullptr;
}

void TweenManager::Tick(Engine& engine, FramePhase) {
    Tick(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

void TweenManager::Tick(float deltaTime, float unscaledDeltaTime) {
    if (!(deltaTime > 0)) deltaTime = 0;  // negative or not a number: time stands still
    if (!(unscaledDeltaTime > 0)) unscaledDeltaTime = 0;
    // Holds back recycling for the whole walk, so a slot ended by a callback keeps its contents
    // and cannot be handed to a new tween halfway through.
    const BusyScope busy(*this);
    // Tweens made by callbacks during this walk are appended and wait for the next tick.
    const size_t count = running_.size();
    for (size_t k = 0; k < count; ++k) {
        // Copied, not referenced: a callback that creates a tween pushes onto running_, which may
        // reallocate it.
        const RunEntry entry = running_[k];
        const TweenSlot& s = Slot(entry.index);
        // Entries go stale in place until Flush removes them: the tween has ended, its slot has a
        // newer generation, or a sequence has adopted it and now drives it.
        if (s.generation != entry.generation || s.state != SlotState::Live || s.parent != 0) continue;
        Advance(entry.index, s.clock == TweenTime::Unscaled ? unscaledDeltaTime : deltaTime);
    }
}

// ---- pool ----

uint32_t TweenManager::Allocate() {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        // True when the existing chunks are full. With 256 slots per chunk, slotCount_ 256 gives
        // 256 & 255 = 0, so a second chunk is added for slots 256 to 511; slots in the first chunk
        // stay where they are.
        if ((slotCount_ & (kChunkSize - 1)) == 0) {
            chunks_.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
            // Room for every slot in the free lists, so retiring a tween never allocates.
            free_.reserve(slotCount_ + kChunkSize);
            pendingFree_.reserve(slotCount_ + kChunkSize);
            spareEntries_.reserve(slotCount_ + kChunkSize);
        }
        i = slotCount_++;
    }
    Slot(i).state = SlotState::Live;
    return i;
}

// Ends a slot and, for a sequence, everything nested in it. Callbacks and track stay readable
// until Recycle, which lets the playback code retire a tween first and run its onComplete
// afterwards.
void TweenManager::Retire(uint32_t i) {
    TweenSlot& s = Slot(i);
    if (s.state != SlotState::Live) return;
    s.state = SlotState::Dead;
    // Outstanding handles stop resolving here. Zero is skipped on wrap-around, so a retired slot
    // never carries the generation of a null handle.
    if (++s.generation == 0) s.generation = 1;
    // Children were taken off this count when AddChild adopted them, so only a parentless slot
    // lowers it.
    if (s.parent == 0) --topLevel_;
    if (s.isSequence)
        for (const SequenceEntry& e : s.entries)
            if (e.child != 0) Retire(e.child - 1);
    if (busy_ > 0)
        pendingFree_.push_back(i);
    else
        Recycle(i);
}

void TweenManager::Recycle(uint32_t i) {
    TweenSlot& s = Slot(i);
    // The generation must survive the reset; otherwise old handles and run entries could match the
    // slot's next tween.
    const uint32_t generation = s.generation;
    std::vector<SequenceEntry> entries = std::move(s.entries);
    entries.clear();  // keeps its capacity for the next sequence
    s = TweenSlot{};
    s.generation = generation;
    if (entries.capacity() > 0) {
        // Pushes only while there is spare capacity, so ending a sequence does not allocate.
        // Otherwise the emptied list stays with the slot for whichever tween uses it next.
        if (spareEntries_.size() < spareEntries_.capacity())
            spareEntries_.push_back(std::move(entries));
        else
            s.entries = std::move(entries);
    }
    free_.push_back(i);
}

void TweenManager::Flush() {
    for (uint32_t i : pendingFree_) Recycle(i);
    pendingFree_.clear();
    // Also drops tweens that now have a parent. They remain live, but are reached through their
    // sequence's entries.
    std::erase_if(running_, [this](const RunEntry& e) {
        const TweenSlot& s = Slot(e.index);
        return s.generation != e.generation || s.state != SlotState::Live || s.parent != 0;
    });
}

// Tells whether the top-level tween set by the current RootScope survived the last callback. Code
// that runs callbacks asks this before carrying on, since a callback may have killed the tween
// being worked on.
bool TweenManager::RootAlive() const {
    const TweenSlot& s = Slot(root_.index);
    return s.generation == root_.generation && s.state == SlotState::Live;
}

TweenSlot* TweenManager::Find(uint32_t index, uint32_t generation) {
    // Handle indices are slot + 1, so 0 is null and slotCount_ itself is still valid: with 3
    // slots, index 3 names slot 2.
    if (index == 0 || index > slotCount_) return nullptr;
    TweenSlot& s = Slot(index - 1);
    return (s.generation == generation && s.state == SlotState::Live) ? &s : nullptr;
}

const TweenSlot* TweenManager::Find(uint32_t index, uint32_t generation) const {
    return const_cast<TweenManager*>(this)->Find(index, generation);
}

TweenSlot* TweenManager::Find(TweenHandle handle) {
    return handle.manager_ == id_ ? Find(handle.index(), handle.generation()) : nullptr;
}

// ---- making ----

TweenHandle TweenManager::Create(TweenTrack track, float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        log::Warning("Tween: duration " + std::to_string(duration) + " is not a length of time; using 0");
        duration = 0;
    }
    const uint32_t i = Allocate();
    TweenSlot& s = Slot(i);
    s.track = std::move(track);
    if (s.track.kind == TrackKind::Shake && s.track.seed == 0) s.track.seed = ++shakeSeed_;
    s.duration = duration;
    running_.push_back({i, s.generation});
    ++topLevel_;
    return TweenHandle(id_, i + 1, s.generation);
}

Sequence TweenManager::CreateSequence() {
    const uint32_t i = Allocate();
    TweenSlot& s = Slot(i);
    s.isSequence = true;
    s.easing = Easing(Ease::Linear);
    running_.push_back({i, s.generation});
    ++topLevel_;
    return Sequence(id_, i + 1, s.generation);
}

void TweenManager::ApplyFrom(TweenSlot& slot, TweenValue value) {
    if (!slot.track.drives()) {
        log::Warning("Tween: From() needs a tween that drives a value");
        return;
    }
    if (slot.started) {
        log::Warning("Tween: From() after the tween has started is ignored");
        return;
    }
    // Rotation tweens that take Euler input store quaternions, so the start value is converted
    // before it is stored or written.
    if (slot.track.kind == TrackKind::Slerp && slot.track.eulerInput)
        value = TweenValue(Quaternion::Euler(value.AsVector3()));
    slot.track.from = value;
    slot.track.hasFrom = true;
    // The start value is kept either way, but the immediate write is skipped when the tween's
    // target no longer exists.
    if (!slot.hasTarget || slot.target.Get()) slot.track.set(value);
}

// ---- sequences ----

namespace {
// Corrects the time in place as well as reporting it. AddChild and AddCallback ignore the result
// and go on with 0, while AddInterval gives up.
bool ValidTime(float& t, const char* what) {
    if (std::isfinite(t) && t >= 0) return true;
    log::Warning(std::string("Sequence: ") + what + " " + std::to_string(t) + " is not a time; using 0");
    t = 0;
    return false;
}
}  // namespace

bool TweenManager::AddChild(Sequence sequence, TweenHandle child, Place place, float atTime) {
    TweenSlot* q = Find(sequence);
    if (!q) return false;
    if (q->locked) {
        log::Warning("Sequence: cannot change a sequence that has started or is inside another");
        return false;
    }
    TweenSlot* c = Find(child);
    if (!c) {
        log::Warning("Sequence: the tween to add is null or has ended");
        return false;
    }
    if (c == q) {
        log::Warning("Sequence: cannot add a sequence to itself");
        return false;
    }
    if (c->parent != 0) {
        log::Warning("Sequence: the tween to add is already inside a sequence");
        return false;
    }
    if (c->started || c->elapsed > 0) {
        log::Warning("Sequence: cannot add a tween that has already started playing");
        return false;
    }
    if (c->loops < 0) {
        log::Warning("Sequence: an endless tween plays once inside a sequence");
        c->loops = 1;
    }
    if (place == Place::Insert) ValidTime(atTime, "insert time");
    const float at = place == Place::Append ? q->duration : place == Place::Join ? q->lastInsert : atTime;
    if (c->isSequence) Lock(child.index() - 1);
    c->parent = sequence.index();
    --topLevel_;
    const float length = TotalLength(*c);
    AppendEntry(*q, SequenceEntry{at, length, child.index(), {}, false});
    q->lastInsert = at;
    q->duration = std::max(q->duration, at + length);
    return true;
}

void TweenManager::AppendEntry(TweenSlot& sequence, SequenceEntry entry) {
    // Only a full list looks for a spare, and only the last spare is tried. If that one has no
    // more room, push_back grows the list as usual.
    if (sequence.entries.capacity() == sequence.entries.size() && !spareEntries_.empty()) {
        // A spare list with more room takes this one's entries (and this one becomes spare).
        std::vector<SequenceEntry>& spare = spareEntries_.back();
        if (spare.capacity() > sequence.entries.size()) {
            for (SequenceEntry& e : sequence.entries) spare.push_back(std::move(e));
            sequence.entries.clear();
            std::swap(sequence.entries, spare);
            // The swap left this list's old storage among the spares; if it had none, the entry is
            // useless and is removed.
            if (spare.capacity() == 0) spareEntries_.pop_back();
        }
    }
    sequence.entries.push_back(std::move(entry));
}

bool TweenManager::AddCallback(Sequence sequence, std::function<void()> callback, Place place, float atTime) {
    TweenSlot* q = Find(sequence);
    if (!q) return false;
    if (q->locked) {
        log::Warning("Sequence: cannot change a sequence that has started or is inside another");
        return false;
    }
    if (place == Place::Insert) ValidTime(atTime, "callback time");
    const float at = place == Place::Insert ? atTime : q->duration;
    AppendEntry(*q, SequenceEntry{at, 0, 0, std::move(callback), false});
    q->duration = std::max(q->duration, at);
    return true;
}

bool TweenManager::AddInterval(Sequence sequence, float seconds, bool prepend) {
    TweenSlot* q = Find(sequence);
    if (!q) return false;
    if (q->locked) {
        log::Warning("Sequence: cannot change a sequence that has started or is inside another");
        return false;
    }
    if (!ValidTime(seconds, "interval")) return false;
    if (prepend) {
        for (SequenceEntry& e : q->entries) e.time += seconds;
        q->lastInsert += seconds;
    }
    q->duration += seconds;
    return true;
}

// ---- ending ----

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    TweenSlot* s = Find(handle);
    if (!s) return false;
    if (s->parent != 0) {
        log::Warning("Tween: a tween inside a sequence ends with its sequence; kill the sequence");
        return false;
    }
    const BusyScope busy(*this);
    KillIndex(handle.index() - 1, complete);
    return true;
}

void TweenManager::KillIndex(uint32_t i, bool complete) {
    // FinishNow retires the tween itself, so exactly one of the two paths is needed.
    if (complete)
        FinishNow(i);
    else
        Retire(i);
}

int TweenManager::KillTarget(ObjectRef target, bool complete) {
    return KillTargetKey({target, 0}, complete);
}

int TweenManager::KillTarget(const GameObject& target, bool complete) {
    return KillTargetKey({target.Ref(), 0}, complete);
}

int TweenManager::KillTarget(const Transform& target, bool complete) {
    // The address serves purely as an identity to compare with targetPart; it is not turned back
    // into a pointer.
    return KillTargetKey({target.gameObject().Ref(), reinterpret_cast<uintptr_t>(&target)}, complete);
}

bool TweenManager::IsTweening(ObjectRef target) const {
    return IsTweeningKey({target, 0});
}

bool TweenManager::IsTweening(const GameObject& target) const {
    return IsTweeningKey({target.Ref(), 0});
}

bool TweenManager::IsTweening(const Transform& target) const {
    return IsTweeningKey({target.gameObject().Ref(), reinterpret_cast<uintptr_t>(&target)});
}

void TweenManager::SetTargetPart(TweenHandle handle, const GameObject& owner, const void* part) {
    if (TweenSlot* s = Find(handle)) {
        s->target = owner.Ref();
        s->hasTarget = true;
        s->targetPart = reinterpret_cast<uintptr_t>(part);
    }
}

int TweenManager::KillTargetKey(const TargetKey& key, bool complete) {
    if (!key.object.handle().IsValid()) return 0;
    const BusyScope busy(*this);
    int count = 0;
    const size_t n = running_.size();  // tweens made by OnComplete callbacks here are kept
    for (size_t k = 0; k < n; ++k) {
        const RunEntry entry = running_[k];
        const TweenSlot& s = Slot(entry.index);
        if (s.generation != entry.generation || s.state != SlotState::Live || s.parent != 0) continue;
        if (MatchesTarget(s, key)) {
            KillIndex(entry.index, complete);
            // A matching sequence counts as one, whatever it contains. Only a sequence that does
            // not match is searched for matching children.
            ++count;
        } else if (s.isSequence) {
            count += KillNestedTarget(entry.index, key, complete);
        }
    }
    return count;
}

int TweenManager::KillNestedTarget(uint32_t sequence, const TargetKey& key, bool complete) {
    // Callbacks run by the children must be checked against this sequence. The scope restores the
    // previous root afterwards, which matters when the kill comes from another tween's callback.
    RootScope scope(*this, sequence);
    return KillInSequence(sequence, key, complete);
}

int TweenManager::KillInSequence(uint32_t sequence, const TargetKey& key, bool complete) {
    int count = 0;
    TweenSlot& q = Slot(sequence);
    for (SequenceEntry& e : q.entries) {
        if (e.child == 0) continue;
        const uint32_t ci = e.child - 1;
        TweenSlot& c = Slot(ci);
        if (c.skipped) continue;
        if (MatchesTarget(c, key)) {
            if (complete) {
                // Moves the child forward to its full length, delay included, which writes its end
                // value and can run its OnComplete.
                SeekChild(ci, e.length, true);
                // The callback ended the whole sequence, so the walk stops; the extra 1 counts the
                // child just completed.
                if (!RootAlive()) return count + 1;
            }
            // The child's slot is not retired; it goes with the sequence. Both flags are needed:
            // done is cleared when a new loop begins, while skipped keeps the child out of later
            // loops.
            c.skipped = true;
            e.done = true;
            ++count;
        } else if (c.isSequence) {
            count += KillInSequence(ci, key, complete);
            if (!RootAlive()) return count;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    const BusyScope busy(*this);
    // Fixed before any callback runs, so tweens created by OnComplete during the walk are not
    // ended by it.
    const size_t n = running_.size();
    for (size_t k = 0; k < n; ++k) {
        const RunEntry entry = running_[k];
        const TweenSlot& s = Slot(entry.index);
        if (s.generation != entry.generation || s.state != SlotState::Live || s.parent != 0) continue;
        KillIndex(entry.index, complete);
    }
}

bool TweenManager::MatchesTarget(const TweenSlot& s, const TargetKey& key) {
    // A key with part 0 matches any tween on the object; otherwise the part must be equal too, so
    // a tween targeted at the object alone does not match a Transform key.
    return s.hasTarget && s.target == key.object && (key.part == 0 || s.targetPart == key.part);
}

bool TweenManager::NestedTweening(const TweenSlot& sequence, const TargetKey& key) const {
    for (const SequenceEntry& e : sequence.entries) {
        if (e.child == 0) continue;
        const TweenSlot& c = Slot(e.child - 1);
        // A child dropped from its sequence still has a live slot, so it has to be excluded
        // explicitly.
        if (c.skipped) continue;
        if (MatchesTarget(c, key)) return true;
        if (c.isSequence && NestedTweening(c, key)) return true;
    }
    return false;
}

bool TweenManager::IsTweeningKey(const TargetKey& key) const {
    if (!key.object.handle().IsValid()) return false;
    for (const RunEntry& entry : running_) {
        const TweenSlot& s = Slot(entry.index);
        if (s.generation != entry.generation || s.state != SlotState::Live || s.parent != 0) continue;
        if (MatchesTarget(s, key)) return true;
        if (s.isSequence && NestedTweening(s, key)) return true;
    }
    return false;
}

}  // namespace ps
