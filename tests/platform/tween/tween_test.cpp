// Single tweens: timing, ends, loops, options, killing, callbacks and targets.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "tween_fixture.h"

namespace ps::test {
namespace {

TEST_F(TweenTest, ReachesItsEndExactlyAndEnds) {
    // Neither 0.1 nor 0.3 has an exact float form, so the exact comparison at the end holds
    // reliably only if the end value is written as given, not computed from start plus difference.
    float x = 0.1f;
    int completed = 0;
    TweenHandle h = To(x, 0.3f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    EXPECT_EQ(x, 0.1f);  // nothing happens before the first tick

    Tick(0.25f);
    // A quarter of the way from 0.1 to 0.3 is 0.1 + 0.25 * 0.2 = 0.15.
    EXPECT_NEAR(x, 0.15f, 1e-6f);
    Tick(0.25f, 2);
    EXPECT_NEAR(x, 0.25f, 1e-6f);
    EXPECT_EQ(completed, 0);
    Tick(0.4f);  // past the end
    EXPECT_EQ(x, 0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Tick(0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float x = 0;
    To(x, 1.0f, 1.0f);
    Tick(0.5f);
    // OutQuad gives 1 - (1 - 0.5)^2 = 0.75 at half time, where a linear tween would give 0.5.
    EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    float x = 0;
    int starts = 0;
    To(x, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
    Tick(0.25f);
    EXPECT_EQ(starts, 0);
    x = 2;       // changed during the delay: the tween starts from here
    Tick(0.5f);  // 0.25 s past the delay: the rest of the tick is not lost
    EXPECT_EQ(starts, 1);
    // The start was read as 2, and 0.25 s of the one-second tween have run: 2 + 8 * 0.25 = 4.
    // Starting from the old 0 would give 2.5.
    EXPECT_FLOAT_EQ(x, 4.0f);
    Tick(1.0f);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, ZeroDurationWritesTheEndAndCompletesOnTheFirstTick) {
    float x = 0;
    To(x, 5.0f, 0.0f).OnComplete(Note("done"));
    EXPECT_EQ(x, 0.0f);
    Tick(0.0f);  // even a tick of no time
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));

    float y = 0;
    To(y, 5.0f, 0.0f).SetDelay(0.5f);
    Tick(0.25f);
    EXPECT_EQ(y, 0.0f);
    // The delay runs out exactly on this tick, and the end must be written in the same tick, not
    // one later.
    Tick(0.25f);
    EXPECT_EQ(y, 5.0f);
}

TEST_F(TweenTest, BadDurationsAndDelaysCountAsZeroWithAWarning) {
    log::Capture capture;
    float a = 0, b = 0, c = 0;
    // A negative or NaN duration counts as zero, so these two reach their ends on the first tick.
    // The negative delay below counts as none, which puts c at half its way after 0.5 s.
    To(a, 1.0f, -2.0f);
    To(b, 1.0f, std::numeric_limits<float>::quiet_NaN());
    To(c, 1.0f, 1.0f).SetDelay(-1.0f).SetEase(Ease::Linear);
    Tick(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    EXPECT_EQ(capture.Count(log::Level::Warning, "is not a length of time"), 2);
    EXPECT_EQ(capture.Count(log::Level::Warning, "is not a time"), 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    // At 1.25 s the second loop is a quarter through: Restart gives 0.25, and Yoyo, running
    // backwards, gives 1 - 0.25 = 0.75. An even number of Yoyo loops ends at the start value 0, an
    // odd number at 1.
    struct Case {
        int loops;
        LoopType type;
        float at125, at175, end;  // values at 1.25 s, 1.75 s, after the last loop
        float length;             // seconds until it completes
    };
    const Case cases[] = {
        {2, LoopType::Restart, 0.25f, 0.75f, 1.0f, 2.0f},
        {2, LoopType::Yoyo, 0.75f, 0.25f, 0.0f, 2.0f},
        {3, LoopType::Yoyo, 0.75f, 0.25f, 1.0f, 3.0f},
        {0, LoopType::Restart, 1.0f, 1.0f, 1.0f, 1.0f},  // 0 means once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        float x = 0;
        int completed = 0;
        TweenHandle h = To(x, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
        Tick(1.25f);
        EXPECT_FLOAT_EQ(x, c.at125);
        Tick(0.5f);
        EXPECT_FLOAT_EQ(x, c.at175);
        // The max keeps the tick from going negative for the row that was over after 1 s. The
        // extra 0.01 s carries the others safely past their last loop: 2 - 1.75 + 0.01 = 0.26.
        Tick(std::max(0.0f, c.length - 1.75f) + 0.01f);
        EXPECT_EQ(x, c.end);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(h.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompleteEndsTheCurrentLoop) {
    float x = 0;
    int completed = 0;
    TweenHandle h =
        To(x, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // 100.25 s at 0.5 s a pass are 200.5 passes. After an even 200 the next pass runs forward, and
    // half of it gives 0.5.
    Tick(0.25f, 401);  // 100.25 s: an even number of passes and a half
    EXPECT_TRUE(h.IsActive());
    EXPECT_FLOAT_EQ(x, 0.5f);
    // One whole pass further is 201.5 passes, so x is 0.5 again but now on its way down to 0.
    Tick(0.5f);  // into a backward pass
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_TRUE(h.Complete());
    EXPECT_EQ(x, 0.0f);  // the backward pass ends at the start value
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RelativeEndsAndFromStarts) {
    float x = 3;
    // The end counts from the start value: 3 + 2 = 5.
    To(x, 2.0f, 1.0f).SetRelative();
    Tick(1.0f);
    EXPECT_EQ(x, 5.0f);

    float y = 3;
    To(y, 10.0f, 1.0f).From(0.0f).SetEase(Ease::Linear).SetDelay(1.0f);
    EXPECT_EQ(y, 0.0f);  // written at once, so nothing flashes during the delay
    y = 7;               // ignored: the tween starts from its From value
    Tick(1.5f);
    // After the one-second delay the tween has run for 0.5 s, half the way from 0 to 10. Starting
    // from the 7 written above would give 8.5.
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenTest, KillLeavesTheValueAndCompleteJumpsToTheEnd) {
    float x = 0, y = 0, z = 0;
    TweenHandle kx = To(x, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("x"));
    TweenHandle ky = To(y, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("y"));
    TweenHandle kz = To(z, 8.0f, 1.0f).SetDelay(5.0f).OnStart(Note("z start")).OnComplete(Note("z"));
    Tick(0.5f);
    EXPECT_TRUE(kx.Kill());
    // Killing through the manager with true completes the tween first, so y jumps to 1 and its
    // callback runs, while the plain Kill of x does neither.
    EXPECT_TRUE(tweens.Kill(ky, true));
    z = 3;
    EXPECT_TRUE(kz.Complete());  // still in its delay: starts, then ends
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(z, 8.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"y", "z start", "z"}));
    EXPECT_FALSE(kx.Kill());  // already gone
    EXPECT_FALSE(kz.Complete());
    // A killed tween must not move its value on later ticks, so x stays at 0.5.
    Tick(1.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, StaleHandlesNeverReachTheTweenThatReusesTheirSlot) {
    float x = 0, y = 0;
    TweenHandle old = To(x, 1.0f, 1.0f);
    old.Kill();
    TweenHandle reused = To(y, 1.0f, 1.0f);
    EXPECT_EQ(reused.index(), old.index());  // same slot, new generation
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.Kill());
    // If the stale handle reached the reused slot, "stale" would be recorded when y completes
    // below.
    old.OnComplete(Note("stale"));
    EXPECT_TRUE(reused.IsActive());
    Tick(1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(TweenHandle{}.IsActive());
    EXPECT_TRUE(TweenHandle{}.IsNull());
}

// Callbacks within one tick follow the order in which the tweens were made, not the moments at
// which they would end.
TEST_F(TweenTest, CallbacksRunInOrder) {
    float a = 0, b = 0, c = 0;
    To(a, 1.0f, 0.5f).OnComplete(Note("a"));
    To(b, 1.0f, 0.25f).OnComplete(Note("b"));  // ends first in time, but was started second
    To(c, 1.0f, 0.5f).OnStart(Note("c start")).OnUpdate(Note("c update")).OnComplete(Note("c"));
    Tick(0.25f);
    // This tick passes the end of both a and c. The first completes before c is touched, and c
    // still gets its last update before its own completion.
    Tick(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"b", "c start", "c update", "a", "c update", "c"}));
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float a = 0, b = 0, c = 0, d = 0;
    // Declared before the callback that captures them by reference. hb is assigned only after that
    // tween is made, which is early enough because callbacks wait for a tick.
    TweenHandle hb, hd;
    To(a, 1.0f, 0.5f).OnComplete([&] {
        events.push_back("a");
        // The second tween would complete in this same tick, so the manager has to notice the kill
        // before it gets there, or "b" would be recorded.
        hb.Kill();                                                            // a later tween of this tick
        hd = To(d, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Note("d"));  // first ticks next time
    });
    hb = To(b, 1.0f, 0.5f).OnComplete(Note("b"));
    TweenHandle hc = To(c, 1.0f, 1.0f);
    // The lambda captures the handle variable by reference, so hc must outlive the tick.
    hc.OnUpdate([&] { hc.Kill(); });  // ends itself from inside its own callback
    Tick(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a"}));
    // The tween was made during the tick, so it has not moved yet. Its full 0.25 s are still to
    // come.
    EXPECT_EQ(d, 0.0f);
    EXPECT_FALSE(hb.IsActive());
    EXPECT_FALSE(hc.IsActive());
    EXPECT_TRUE(hd.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1);
    Tick(0.25f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "d"}));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    RunOnFrames();
    float game = 0, ui = 0;
    To(game, 1.0f, 0.5f);
    To(ui, 1.0f, 0.5f).SetUnscaledTime();
    engine.time().timeScale = 0;
    for (int i = 0; i < 3; ++i) engine.RunFrame(0.25f);
    EXPECT_EQ(game, 0.0f);
    EXPECT_EQ(ui, 1.0f);
    engine.time().timeScale = 1;
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    EXPECT_EQ(game, 1.0f);
}

TEST_F(TweenTest, EndsQuietlyWhenItsTargetIsDestroyed) {
    RunOnFrames();
    GameObject& object = Object();
    Transform* transform = &object.transform();
    TweenHandle h =
        tween::MoveTo(*transform, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(Note("done"));
    float x = 0;
    TweenHandle value = To(x, 1.0f, 1.0f).SetTarget(object).OnComplete(Note("value"));
    engine.RunFrame(0.25f);
    EXPECT_FLOAT_EQ(transform->position().x, 2.5f);
    EXPECT_TRUE(tweens.IsTweening(object));
    engine.scene().Destroy(object);
    engine.RunFrame(0.25f);  // the object goes at the end of this frame
    engine.RunFrame(0.25f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_LT(x, 1.0f);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KillTargetEndsOnlyThatObjectsTweens) {
    GameObject& button = Object("button");
    GameObject& other = Object("other");
    // A single number scales all three axes alike, as the comparison with (0.5, 0.5, 0.5) further
    // down shows.
    tween::ScaleTo(button.transform(), 0.5f, 1.0f).OnComplete(Note("scale"));
    tween::LocalMoveY(button.transform(), 2.0f, 1.0f).OnComplete(Note("move"));
    tween::LocalMoveY(other.transform(), 2.0f, 1.0f).OnComplete(Note("other"));
    Tick(0.25f);
    EXPECT_TRUE(tweens.IsTweening(button));
    EXPECT_EQ(tweens.KillTarget(button), 2);
    EXPECT_FALSE(tweens.IsTweening(button));
    EXPECT_TRUE(tweens.IsTweening(other));
    EXPECT_TRUE(events.empty());
    EXPECT_LT(button.transform().localScale().x, 1.0f);  // left where it was

    tween::ScaleTo(button.transform(), 0.5f, 1.0f).OnComplete(Note("scale"));
    // The new tween has not been ticked yet, so completing it writes the end scale and runs its
    // callback at once.
    EXPECT_EQ(tweens.KillTarget(button, true), 1);
    EXPECT_EQ(button.transform().localScale(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(events, (std::vector<std::string>{"scale"}));
    // An empty reference matches no tween, not even the one still running on the other object.
    EXPECT_EQ(tweens.KillTarget(ObjectRef{}), 0);
    // Together with the earlier 0.25 s this takes the other object's tween past its one second. It
    // completes normally, untouched by the kills on the button.
    Tick(1.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"scale", "other"}));
}

}  // namespace
}  // namespace ps::test
