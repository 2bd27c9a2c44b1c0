// How tweens and sequences move through time. A tween is a pure function of its position: Seek
// writes the value at any position. A sequence keeps a cursor (loop, seconds into it) and sweeps
// its children from the cursor to the new position, in time order, so each child starts (reads its
// start value) only after the children before it have written their ends, and time carried past
// one child's end goes to the next one.
#include <algorithm>
#include <cmath>

#include "platform/base/stable_sort_in_place.h"
#include "platform/tween/tween_manager.h"

namespace ps {

float TweenManager::TotalLength(const TweenSlot& s) const {
    return s.delay + s.duration * static_cast<float>(std::max(1, s.loops));
}

void TweenManager::ApplyProgress(TweenSlot& s, float t) {
    if (s.track.drives()) s.track.Apply(s.easing.Apply(t));
}

void TweenManager::Advance(uint32_t i, float dt) {
    RootScope scope(*this, i);
    TweenSlot& s = Slot(i);
    if (s.hasTarget && !s.target.Get()) {  // target gone: end quietly
        Retire(i);
        return;
    }
    s.elapsed += dt;
    if (!s.started && s.elapsed < s.delay) return;
    const bool done = Seek(i, s.elapsed - s.delay);
    if (!RootAlive()) return;
    if (s.onUpdate) {
        s.onUpdate();
        if (!RootAlive()) return;
    }
    if (!done) return;
    Retire(i);  // the slot stays intact until the tick is over
    if (s.onComplete) s.onComplete();
}

void TweenManager::FinishNow(uint32_t i) {
    RootScope scope(*this, i);
    TweenSlot& s = Slot(i);
    if (s.hasTarget && !s.target.Get()) {
        Retire(i);
        return;
    }
    if (!s.started) {
        Begin(i);
        if (!RootAlive()) return;
    }
    if (s.loops < 0) {  // endless: the end of the current loop
        if (s.isSequence) {
            SweepLoop(i, s.loop, s.local, s.duration);
            s.local = s.duration;
        } else if (s.duration > 0) {
            const double pos = std::max(0.0, s.elapsed - s.delay);
            const double loop = std::floor(pos / s.duration);
            const bool backward = s.loopType == LoopType::Yoyo && std::fmod(loop, 2.0) == 1.0;
            ApplyProgress(s, backward ? 0.0f : 1.0f);
        } else {
            ApplyProgress(s, 1);
        }
    } else {
        Seek(i, static_cast<double>(s.duration) * s.loops);
    }
    if (!RootAlive()) return;
    if (s.onUpdate) {
        s.onUpdate();
        if (!RootAlive()) return;
    }
    Retire(i);
    if (s.onComplete) s.onComplete();
}

void TweenManager::Begin(uint32_t i) {
    TweenSlot& s = Slot(i);
    s.started = true;
    if (s.isSequence)
        Lock(i);
    else
        s.track.Begin();
    if (s.onStart) s.onStart();
}

void TweenManager::Lock(uint32_t i) {
    TweenSlot& s = Slot(i);
    if (s.locked) return;
    s.locked = true;
    ps::StableSortInPlace(s.entries.begin(), s.entries.end(),
                          [](const SequenceEntry& a, const SequenceEntry& b) { return a.time < b.time; });
    for (SequenceEntry& e : s.entries) {
        if (e.child == 0) continue;
        e.length = TotalLength(Slot(e.child - 1));  // options may have changed since it was added
        s.duration = std::max(s.duration, e.time + e.length);
    }
}

bool TweenManager::Seek(uint32_t i, double pos) {
    TweenSlot& s = Slot(i);
    if (!s.started) {
        Begin(i);
        if (!RootAlive()) return false;
    }
    return s.isSequence ? SeekSequence(i, pos) : SeekTween(s, pos);
}

bool TweenManager::SeekTween(TweenSlot& s, double pos) {
    const double length = s.duration;
    if (length <= 0) {
        ApplyProgress(s, 1);
        return true;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    if (s.loops > 0 && pos >= length * s.loops) {
        ApplyProgress(s, (yoyo && s.loops % 2 == 0) ? 0.0f : 1.0f);
        return true;
    }
    const double loop = std::floor(pos / length);
    float t = static_cast<float>((pos - loop * length) / length);
    if (yoyo && std::fmod(loop, 2.0) == 1.0) t = 1 - t;
    ApplyProgress(s, t);
    return false;
}

bool TweenManager::SeekSequence(uint32_t i, double pos) {
    TweenSlot& s = Slot(i);
    const float length = s.duration;
    if (length <= 0) {
        SweepForward(i, 0);
        return true;
    }
    int loop;
    float local;
    bool end = false;
    if (s.loops > 0 && pos >= static_cast<double>(length) * s.loops) {
        loop = s.loops - 1;
        local = length;
        end = true;
    } else {
        const double whole = std::floor(pos / length);
        loop = static_cast<int>(whole);
        local = std::min(length, static_cast<float>(pos - whole * length));
    }
    while (s.loop < loop) {  // finish the current loop, then start the next
        SweepLoop(i, s.loop, s.local, length);
        if (!RootAlive()) return false;
        ++s.loop;
        s.local = 0;
        BeginLoop(i);
        if (!RootAlive()) return false;
    }
    // Played backwards across a loop boundary (by a Yoyo parent): stay in the current loop.
    if (s.loop > loop) local = 0;
    SweepLoop(i, s.loop, s.local, local);
    s.local = local;
    return end;
}

void TweenManager::SweepLoop(uint32_t i, int loop, float from, float to) {
    TweenSlot& s = Slot(i);
    const bool backwardPass = s.loopType == LoopType::Yoyo && loop % 2 == 1;
    const float a = backwardPass ? s.duration - from : from;
    const float b = backwardPass ? s.duration - to : to;
    if (b > a || (b == a && !backwardPass))
        SweepForward(i, b);
    else if (b < a)
        SweepBackward(i, a, b);
}

void TweenManager::SweepForward(uint32_t i, float to) {
    TweenSlot& s = Slot(i);
    // The sequence is locked, so its entries do not change while callbacks run.
    for (size_t k = 0; k < s.entries.size(); ++k) {
        SequenceEntry& e = s.entries[k];
        if (e.time > to) break;
        if (e.done) continue;
        if (e.child == 0) {
            e.done = true;
            if (e.callback) e.callback();
        } else if (SeekChild(e.child - 1, to - e.time, true)) {
            e.done = true;
        }
        if (!RootAlive()) return;
    }
}

void TweenManager::SweepBackward(uint32_t i, float from, float to) {
    TweenSlot& s = Slot(i);
    for (size_t k = s.entries.size(); k-- > 0;) {
        SequenceEntry& e = s.entries[k];
        if (e.child == 0) {
            if (e.time > to) e.done = false;
            continue;
        }
        if (e.time > from || e.time + e.length < to) continue;  // untouched by [to, from]
        const TweenSlot& c = Slot(e.child - 1);
        if (!c.started || c.skipped) continue;
        SeekChild(e.child - 1, std::max(0.0f, to - e.time), false);
        if (!RootAlive()) return;
        e.done = to - e.time >= e.length;
    }
}

void TweenManager::BeginLoop(uint32_t i) {
    TweenSlot& s = Slot(i);
    const bool restart = s.loopType == LoopType::Restart;
    for (size_t k = s.entries.size(); k-- > 0;) {  // latest first, so earlier starts win
        SequenceEntry& e = s.entries[k];
        e.done = false;
        if (!restart || e.child == 0) continue;
        const TweenSlot& c = Slot(e.child - 1);
        if (!c.started || c.skipped) continue;
        SeekChild(e.child - 1, 0, false);
        if (!RootAlive()) return;
    }
}

bool TweenManager::SeekChild(uint32_t ci, float localPos, bool forward) {
    TweenSlot& c = Slot(ci);
    if (c.skipped) return true;
    if (c.hasTarget && !c.target.Get()) {  // target gone: drop it quietly, the sequence goes on
        c.skipped = true;
        return true;
    }
    if (!c.started && localPos < c.delay) return false;
    const bool reached = Seek(ci, std::max(0.0, static_cast<double>(localPos) - c.delay));
    if (!RootAlive()) return reached;
    if (c.onUpdate) {
        c.onUpdate();
        if (!RootAlive()) return reached;
    }
    if (!reached) {
        c.atEnd = false;
        return false;
    }
    if (forward && !c.atEnd) {
        c.atEnd = true;
        if (c.onComplete) c.onComplete();
    }
    return true;
}

}  // namespace ps
