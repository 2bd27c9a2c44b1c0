// Sequences: carried time, timeline placement, loops, callbacks, killing and refusals.
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "tween_fixture.h"

namespace ps::test {
namespace {

TEST_F(TweenTest, TimeLeftOverFromOneStepGoesToTheNext) {
    float a = 0, b = 0;
    Sequence seq = NewSequence()
                       .Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a")))
                       .Append(Linear(b, 1.0f, 1.0f).OnComplete(Note("b")))
                       .OnComplete(Note("sequence"));
    EXPECT_EQ(tweens.ActiveCount(), 1);  // the children belong to the sequence
    // One tick completes `a` and passes the remaining 0.25 s to `b`. Dropping the remainder would
    // leave `b` at 0 and make a sequence's length depend on the frame rate.
    Tick(1.25f);
    EXPECT_EQ(a, 1.0f);  // exactly its end
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"a"}));
    // Uses up exactly what `b` has left, so the child and then the sequence complete within the
    // same tick.
    Tick(0.75f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, EachStepReadsItsStartAfterTheStepBeforeHasEnded) {
    float x = 0;
    // Both steps drive the same variable. The second must read its start when its turn comes: from
    // 10, halfway to 20 is 15, whereas a start of 0 read at creation would give 10.
    NewSequence().Append(Linear(x, 10.0f, 1.0f)).Append(Linear(x, 20.0f, 1.0f));
    Tick(1.5f);  // one tick across the boundary
    EXPECT_FLOAT_EQ(x, 15.0f);
}

TEST_F(TweenTest, TimelinePlacesAppendJoinInsertIntervalsAndCallbacks) {
    int quarter = 0;
    auto mark = [&](const std::string& what) {
        return [this, &quarter, what] { events.push_back(what + " " + std::to_string(quarter)); };
    };
    float a = 0, b = 0, c = 0, d = 0;
    auto step = [&](float& v, float seconds, const char* name) {
        return Linear(v, 1.0f, seconds)
            .OnStart(mark(std::string(name) + "+"))
            .OnComplete(mark(std::string(name) + "-"));
    };
    Sequence seq = NewSequence();
    seq.Append(step(a, 1.0f, "A"))                   // A 0 .. 1
        .Join(step(b, 0.5f, "B"))                    // B 0 .. 0.5
        .AppendInterval(0.5f)                        // timeline 1.5
        .AppendCallback(mark("call"))                // at 1.5
        .Insert(0.25f, step(c, 0.5f, "C"))           // C 0.25 .. 0.75
        .Append(step(d, 0.5f, "D").SetDelay(0.25f))  // placed at 1.5, starts 1.75, ends 2.25
        .PrependInterval(0.5f)                       // everything half a second later
        .OnComplete(mark("seq"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.75f);
    for (quarter = 1; quarter <= 12; ++quarter) Tick(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"A+ 2", "B+ 2", "C+ 3", "B- 4", "C- 5", "A- 6", "call 8",
                                                "D+ 9", "D- 11", "seq 11"}));
}

TEST_F(TweenTest, SequenceLoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        // `at15` is the value after 1.5 s, halfway through the second pass. Both loop types give
        // 0.5 there, one rising and one falling, so it is `end` and the counts that tell them
        // apart.
        float at15, end;
        int childCompletions, calls;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f, 2, 2},
        {LoopType::Yoyo, 0.5f, 0.0f, 1, 1},  // the backward pass runs no callbacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float x = 0;
        int childCompletions = 0, calls = 0, completed = 0;
        NewSequence()
            .Append(Linear(x, 1.0f, 1.0f).OnComplete([&] { ++childCompletions; }))
            .AppendCallback([&] { ++calls; })
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completed; });
        // This tick crosses the loop boundary at 1 s, so the 0.25 s left over has to carry into
        // the second pass.
        Tick(1.25f);
        Tick(0.25f);
        EXPECT_FLOAT_EQ(x, c.at15);
        Tick(1.0f);
        EXPECT_EQ(x, c.end);
        EXPECT_EQ(childCompletions, c.childCompletions);
        EXPECT_EQ(calls, c.calls);
        // The sequence's own completion runs once after the last loop, however often its children
        // completed.
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, NestedSequencesKeepTheirPlaceAndOrder) {
    float a = 0, b = 0, c = 0;
    Sequence inner = NewSequence()
                         .Append(Linear(b, 1.0f, 0.5f).OnComplete(Note("b")))
                         .Append(Linear(c, 1.0f, 0.5f).OnComplete(Note("c")))
                         .SetDelay(0.25f)
                         .OnComplete(Note("inner"));
    Sequence outer = NewSequence()
                         .Append(Linear(a, 1.0f, 0.5f).OnComplete(Note("a")))
                         .Append(inner)
                         .OnComplete(Note("outer"));
    // 0.5 for `a`, then the inner sequence's delay of 0.25 and its two steps of 0.5 each.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Tick(1.0f);  // a done, inner's delay over, b half way
    EXPECT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(c, 0.0f);
    // `b` ends at 1.25 s and `c` at 1.75 s, both inside this tick. The callbacks must still run in
    // timeline order, the inner sequence before the outer.
    Tick(0.75f);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "c", "inner", "outer"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenTest, KillAllEndsEverything) {
    float a = 0, b = 0;
    To(a, 1.0f, 1.0f).OnComplete(Note("a"));
    NewSequence().Append(To(b, 1.0f, 1.0f).OnComplete(Note("b"))).OnComplete(Note("sequence"));
    Tick(0.25f);
    // With `true`, everything jumps to its end value and runs its completion callbacks before it
    // is removed.
    tweens.KillAll(true);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "sequence"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    To(a, 5.0f, 1.0f);
    // Without the argument, tweens are dropped where they stand: `a` keeps its 1 and never moves
    // towards 5.
    tweens.KillAll();
    Tick(1.0f);
    EXPECT_EQ(a, 1.0f);
}

TEST_F(TweenTest, EndlessPulseAlternatesUntilKilled) {
    GameObject& object = Object();
    Transform& t = object.transform();
    // One cycle lasts a second, down to 0.95 and back to 1. A loop count of -1 repeats it without
    // end, so only a kill stops it.
    Sequence pulse = NewSequence()
                         .Append(tween::ScaleTo(t, 0.95f, 0.5f).SetEase(Ease::Linear))
                         .Append(tween::ScaleTo(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                         .SetLoops(-1);
    Tick(0.25f);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.975f);
    Tick(0.5f);
    EXPECT_FLOAT_EQ(t.localScale().x, 0.975f);
    // At 100.75 s the pulse is 0.75 s into a cycle, the same phase as before, so an error building
    // up over a hundred loops would show here.
    Tick(0.25f, 400);  // 100.75 s
    EXPECT_TRUE(pulse.IsActive());
    EXPECT_NEAR(t.localScale().x, 0.975f, 1e-5f);
    pulse.Kill();
    // A tick after the kill shows that the scale stays where it was and does not jump to an end
    // value.
    Tick(0.25f);
    EXPECT_NEAR(t.localScale().x, 0.975f, 1e-5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, EmptyAndInstantSequencesCompleteOnTheFirstTick) {
    Sequence empty = NewSequence().OnComplete(Note("empty"));
    float x = 0;
    NewSequence()
        .AppendCallback(Note("first"))
        .Append(To(x, 3.0f, 0.0f).OnComplete(Note("instant")))
        .AppendCallback(Note("last"))
        .OnComplete(Note("sequence"));
    // Even a tick of zero length runs whatever is due at time 0. The callbacks and the
    // zero-duration tween share that moment, so they must run in the order they were appended.
    Tick(0.0f);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"empty", "first", "instant", "last", "sequence"}));
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, CompletingASequenceRunsEveryChildThenItself) {
    float a = 0, b = 0;
    Sequence seq = NewSequence()
                       .Append(Linear(a, 1.0f, 1.0f).OnComplete(Note("a")))
                       .AppendCallback(Note("call"))
                       .Append(Linear(b, 2.0f, 1.0f).OnComplete(Note("b")))
                       .OnComplete(Note("sequence"));
    Tick(0.5f);
    // Called while `a` is halfway and `b` has not begun. The rest of the timeline runs in order,
    // callback included, as if its time had passed.
    EXPECT_TRUE(seq.Complete());
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 2.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "call", "b", "sequence"}));
}

TEST_F(TweenTest, ChildrenAreControlledThroughTheirSequence) {
    GameObject& icon = Object("icon");
    float x = 0;
    TweenHandle move = tween::LocalMoveX(icon.transform(), 4.0f, 1.0f).OnComplete(Note("move"));
    Sequence seq = NewSequence().Append(move).Join(Linear(x, 1.0f, 2.0f)).OnComplete(Note("sequence"));
    Tick(0.5f);
    {
        // The inner braces confine the log capture to the refused call.
        log::Capture capture;
        // A child's handle cannot take it out of a running sequence: the call returns false and
        // the warning points to the sequence.
        EXPECT_FALSE(move.Kill());
        EXPECT_EQ(capture.Count(log::Level::Warning, "kill the sequence"), 1);
    }
    EXPECT_TRUE(tweens.IsTweening(icon));
    // Killing by target does reach a nested tween, unlike killing through the child's handle.
    EXPECT_EQ(tweens.KillTarget(icon), 1);  // dropped from the sequence, which goes on
    EXPECT_FALSE(tweens.IsTweening(icon));
    const float left = icon.transform().localPosition().x;
    // Longer than the 1.5 s that `x` still needs, so the sequence finishes. The position must not
    // change meanwhile, and the missing `move` event shows that the dropped child never counts as
    // completed.
    Tick(2.0f);
    EXPECT_EQ(icon.transform().localPosition().x, left);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence"}));
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, ChildWhoseTargetIsDestroyedIsSkipped) {
    RunOnFrames();
    GameObject& doomed = Object("doomed");
    float x = 0;
    NewSequence()
        .Append(tween::LocalMoveY(doomed.transform(), 5.0f, 1.0f).OnComplete(Note("doomed")))
        .Append(Linear(x, 1.0f, 1.0f))
        .OnComplete(Note("sequence"));
    engine.RunFrame(0.25f);
    engine.scene().Destroy(doomed);
    for (int i = 0; i < 8; ++i) engine.RunFrame(0.25f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"sequence"}));
}

TEST_F(TweenTest, RefusesChangesThatWouldBreakATimeline) {
    log::Capture capture;
    float x = 0, y = 0;
    TweenHandle running = To(x, 1.0f, 1.0f);
    Tick(0.25f);
    Sequence seq = NewSequence();
    seq.Append(running);  // already playing
    // The running tween and the still empty sequence count separately; if the append had gone
    // through, only the sequence would count.
    EXPECT_EQ(tweens.ActiveCount(), 2);
    TweenHandle child = To(y, 1.0f, 1.0f);
    seq.Append(child);
    NewSequence().Append(child);  // already in a sequence
    seq.Append(seq);              // itself
    child.SetDelay(1.0f);         // timing of a nested tween
    // Starts the sequence; after this tick its timeline is fixed, and both changes below are
    // refused.
    Tick(0.25f);
    seq.AppendInterval(1.0f);  // started
    // The negative time is not what gets reported: the warning about a started sequence is
    // expected here too, which makes its count 2.
    seq.Insert(-1.0f, To(x, 2.0f, 1.0f));
    EXPECT_EQ(capture.Count(log::Level::Warning, "already started playing"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "already inside a sequence"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "to itself"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "SetDelay must be set before"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "cannot change a sequence that has started"), 2);
    // Only the one-second child was accepted, and neither the refused delay nor the later interval
    // lengthened the timeline.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    EXPECT_TRUE(running.IsActive());  // left alone, still on its own
}

}  // namespace
}  // namespace ps::test
