#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "support/harness.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;

struct Host : Component {};

// Sets a flag when destroyed, so a test sees a stopped routine's locals go.
struct Sentinel {
    // Points at a test's local variable, which must still exist when the routine's frame is
    // destroyed.
    bool* flag;
    ~Sentinel() { *flag = true; }
};

struct Trace {
    std::vector<std::string> lines;
};

// Members are public because the case table further down reaches them through a RoutineTest
// reference, which protected access would not allow from the derived test class. object is
// declared before host because host is initialised from it.
class RoutineTest : public HarnessTest {
  public:
    GameObject& object = scene().CreateObject("host");
    Host& host = object.AddComponent<Host>();
};

// The coroutine frame keeps a reference to the Trace, not a copy, so the Trace must live until the
// routine ends.
Routine Steps(Trace& t) {
    t.lines.push_back("a");
    co_await NextFrame();
    t.lines.push_back("b");
    co_await NextFrame();
    t.lines.push_back("c");
}

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenOnceAFrame) {
    Trace t;
    const RoutineHandle h = host.StartRoutine(Steps(t));
    // No frame has been stepped yet: StartRoutine itself ran the body up to its first wait.
    EXPECT_THAT(t.lines, ElementsAre("a"));
    EXPECT_TRUE(scene().routines().IsRunning(h));
    Step();
    EXPECT_THAT(t.lines, ElementsAre("a", "b"));
    Step();
    EXPECT_THAT(t.lines, ElementsAre("a", "b", "c"));
    EXPECT_FALSE(scene().routines().IsRunning(h));
    EXPECT_EQ(scene().routines().Count(), 0);
}

Routine WaitGame(float& gameDoneAt, const Time& time) {
    co_await WaitSeconds(1.0f);
    // Both helpers record unscaled time, so a game-time wait and a real-time wait can be compared
    // on one clock.
    gameDoneAt = time.unscaledTime;
    co_return;
}
Routine WaitReal(float& realDoneAt, const Time& time) {
    co_await WaitRealSeconds(1.0f);
    realDoneAt = time.unscaledTime;
}

TEST_F(RoutineTest, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
    float gameDoneAt = -1, realDoneAt = -1;
    time().timeScale = 0.5f;
    host.StartRoutine(WaitGame(gameDoneAt, time()));
    host.StartRoutine(WaitReal(realDoneAt, time()));
    runner.RunFor(3.0f, 0.1f);
    EXPECT_NEAR(realDoneAt, 1.0f, 0.11f);
    // At half speed one game second takes two real seconds. The tolerance allows for one 0.1 s
    // frame, since a wait can end only on a frame.
    EXPECT_NEAR(gameDoneAt, 2.0f, 0.11f);

    // A paused game never ends a game-time wait.
    time().timeScale = 0;
    gameDoneAt = -1;
    host.StartRoutine(WaitGame(gameDoneAt, time()));
    runner.RunFor(5.0f, 0.1f);
    EXPECT_EQ(gameDoneAt, -1);
}

TEST_F(RoutineTest, WaitUntilWhileAndEndOfFrame) {
    struct Late : Component {
        Trace* t = nullptr;
        void LateUpdate() override { t->lines.push_back("late"); }
    };
    Trace t;
    // Setting t after AddComponent is early enough, because LateUpdate first runs in a later Step.
    object.AddComponent<Late>().t = &t;
    bool open = false;
    // A lambda's captures live in the lambda object and not in the coroutine frame, so body has to
    // stay in scope while the routine runs.
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return open; });
        t.lines.push_back("opened");
        co_await WaitWhile([&] { return open; });
        t.lines.push_back("closed");
        co_await EndOfFrame();
        t.lines.push_back("end");
    };
    host.StartRoutine(body());
    Step(3);
    EXPECT_THAT(t.lines, ElementsAre("late", "late", "late"));
    t.lines.clear();
    open = true;
    Step();
    // The first frame passed WaitUntil and stopped at WaitWhile. Closing the flag here lets the
    // next frame pass that wait and go on to the end-of-frame one.
    open = false;
    Step();
    // The end-of-frame wait resumes after LateUpdate of the same frame.
    EXPECT_THAT(t.lines, ElementsAre("opened", "late", "closed", "late", "end"));
}

Routine Inner(Trace& t, bool& innerGone) {
    Sentinel s{&innerGone};
    t.lines.push_back("inner");
    co_await NextFrame();
    t.lines.push_back("inner done");
}
Routine Outer(Trace& t, bool& innerGone) {
    t.lines.push_back("outer");
    // Inner starts within this await without losing a frame, and Outer resumes in the same frame
    // in which Inner finishes.
    co_await Inner(t, innerGone);
    t.lines.push_back("outer done");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItNestedToItsEnd) {
    Trace t;
    bool innerGone = false;
    host.StartRoutine(Outer(t, innerGone));
    EXPECT_THAT(t.lines, ElementsAre("outer", "inner"));
    Step();
    EXPECT_THAT(t.lines, ElementsAre("outer", "inner", "inner done", "outer done"));
    EXPECT_TRUE(innerGone);
}

Routine Forever(bool& gone, int& ticks) {
    Sentinel s{&gone};
    // Never returns by itself, so its Sentinel can fire only when the routine is ended from
    // outside.
    while (true) {
        ++ticks;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, DisableDeactivateDestroyAndStopEndRoutinesAndFreeTheirFrames) {
    struct Case {
        const char* name;
        std::function<void(RoutineTest&, RoutineHandle)> end;
    };
    const std::vector<Case> cases = {
        {"disable", [](RoutineTest& f, RoutineHandle) { f.host.SetEnabled(false); }},
        {"deactivate", [](RoutineTest& f, RoutineHandle) { f.object.SetActive(false); }},
        {"stop", [](RoutineTest& f, RoutineHandle h) { EXPECT_TRUE(f.host.StopRoutine(h)); }},
        {"stop all", [](RoutineTest& f, RoutineHandle) { f.host.StopAllRoutines(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have left the host disabled or the object inactive, and StartRoutine
        // would then refuse.
        host.SetEnabled(true);
        object.SetActive(true);
        bool gone = false;
        int ticks = 0;
        const RoutineHandle h = host.StartRoutine(Forever(gone, ticks));
        Step(2);
        c.end(*this, h);
        // The frame is freed during the ending call itself, before another Step.
        EXPECT_TRUE(gone);
        Step(2);
        // One tick at the start plus one for each of the first two frames; the two frames after
        // the end add none.
        EXPECT_EQ(ticks, 3);
        EXPECT_FALSE(scene().routines().IsRunning(h));
        EXPECT_FALSE(host.StopRoutine(h));  // already ended
    }

    bool gone = false;
    int ticks = 0;
    host.StartRoutine(Forever(gone, ticks));
    // Kept out of the table because it removes object and host for good, and because it takes
    // effect only at the end of a frame.
    scene().Destroy(object);
    Step();
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene().routines().Count(), 0);
}

TEST_F(RoutineTest, RoutineThatDisablesItsOwnerEndsAtItsNextWait) {
    bool gone = false;
    bool ranOn = false;
    auto body = [&]() -> Routine {
        Sentinel s{&gone};
        co_await NextFrame();
        // A coroutine may be destroyed only while suspended, so disabling the owner from inside
        // the body cannot free the frame on the spot.
        host.SetEnabled(false);
        ranOn = true;  // still on the stack: it goes at the next wait
        co_await NextFrame();
        ADD_FAILURE() << "resumed after its owner was disabled";
    };
    host.StartRoutine(body());
    Step();
    EXPECT_TRUE(ranOn);
    EXPECT_TRUE(gone);
    Step(2);
}

TEST_F(RoutineTest, StoppingFromAStoppedRoutinesCleanupIsSafe) {
    struct StopsOnCleanup {
        Host* host;
        // Runs while the outer StopAllRoutines is still destroying frames, so the stop has to cope
        // with being called again from within itself.
        ~StopsOnCleanup() { host->StopAllRoutines(); }
    };
    auto body = [](Host* h) -> Routine {
        StopsOnCleanup cleanup{h};
        while (true) co_await NextFrame();
    };
    bool gone = false;
    int ticks = 0;
    host.StartRoutine(body(&host));
    host.StartRoutine(Forever(gone, ticks));
    Step();
    host.StopAllRoutines();
    EXPECT_TRUE(gone);
    EXPECT_EQ(scene().routines().Count(), 0);
}

TEST_F(RoutineTest, InactiveComponentRefusesAndExceptionsEndTheRoutineWithAnError) {
    log::Capture capture;
    host.SetEnabled(false);
    Trace t;
    EXPECT_FALSE(host.StartRoutine(Steps(t)).IsValid());
    // Calling a coroutine function does not run its body here; a refused routine is dropped before
    // its first line.
    EXPECT_TRUE(t.lines.empty());
    EXPECT_EQ(capture.Count(log::Level::Warning, "not active and enabled"), 1);

    host.SetEnabled(true);
    auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    auto outer = [&]() -> Routine {
        co_await failing();
        ADD_FAILURE() << "went on after the nested routine threw";
    };
    host.StartRoutine(outer());
    Step(2);
    // The exception passes from the nested routine to the awaiting one and ends both, yet it is
    // reported once.
    EXPECT_EQ(capture.Count(log::Level::Error, "boom"), 1);
    EXPECT_EQ(scene().routines().Count(), 0);
}

TEST_F(RoutineTest, SceneRoutinesHaveNoOwnerAndAreStoppedByHandle) {
    bool gone = false;
    int ticks = 0;
    const RoutineHandle h = scene().StartRoutine(Forever(gone, ticks));
    // Deactivating an object does not touch a scene routine, so ticks still reaches 1 + 2 = 3.
    object.SetActive(false);
    Step(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(scene().StopRoutine(h));
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace ps::test
