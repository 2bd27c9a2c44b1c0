#pragma once
// One tween's storage in the TweenManager's pool (internal to the tween library).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween_track.h"
#include "platform/tween/tween_types.h"

namespace ps {

enum class SlotState : uint8_t {
    Free,  // on the free list
    Live,  // a tween or sequence that has not ended
    Dead,  // ended this tick; recycled when the tick is over
};

struct SequenceEntry {
    float time = 0;      // start on the sequence's timeline, seconds
    float length = 0;    // child's delay plus all its loops (set when the sequence starts)
    uint32_t child = 0;  // child's slot + 1; 0 for a callback
    std::function<void()> callback;
    bool done = false;  // the current forward pass has finished it
};

struct TweenSlot {
    uint32_t generation = 1;
    SlotState state = SlotState::Free;

    // Options.
    float duration = 0;  // one loop; a sequence: its timeline
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    TweenTime clock = TweenTime::Scaled;
    Easing easing;
    ObjectRef target;
    uintptr_t targetPart = 0;  // identity of the Transform or component animated, 0 when unknown
    bool hasTarget = false;
    std::function<void()> onStart, onUpdate, onComplete;
    TweenTrack track;

    // Sequence.
    bool isSequence = false;
    bool locked = false;   // started or nested: no more changes
    float lastInsert = 0;  // where Join adds
    std::vector<SequenceEntry> entries;
    uint32_t parent = 0;  // owning sequence's slot + 1; 0 at the top level

    // Progress.
    bool started = false;
    bool atEnd = false;    // a nested tween: the current pass has finished it
    bool skipped = false;  // a nested tween killed on its own or whose target is gone
    double elapsed = 0;    // top level: seconds since creation, delay included
    int loop = 0;          // sequence cursor: loop index ...
    float local = 0;       // ... and seconds into that loop
};

}  // namespace ps
