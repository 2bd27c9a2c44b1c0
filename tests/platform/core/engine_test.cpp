#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "support/harness.h"

namespace ps::test {
namespace {

using ::testing::ElementsAre;

struct Order {
    std::vector<std::string> lines;
};

// One instance is registered for several phases and logs the phase it is called with.
struct Recorder : FrameSystem {
    Order* order;
    explicit Recorder(Order& o) : order(&o) {}
    void Tick(Engine&, FramePhase phase) override {
        // Indexed by the enum's value, so the names must stay in the order of FramePhase.
        static const char* names[] = {"BeforeUpdate", "Tweens", "Physics", "AfterLateUpdate", "Render"};
        order->lines.push_back(names[static_cast<int>(phase)]);
    }
};

struct Stepper : Component {
    Order* order = nullptr;
    void Update() override {
        order->lines.push_back("Update");
        // Starts the routine once. It runs to its first co_await here, continues after Update in
        // the next frame, and finishes at the end of that same frame.
        if (!routineStarted) {
            routineStarted = true;
            StartRoutine(Body());
        }
    }
    void LateUpdate() override { order->lines.push_back("LateUpdate"); }
    void OnDestroy() override { order->lines.push_back("OnDestroy"); }
    Routine Body() {
        co_await NextFrame();
        order->lines.push_back("routine");
        co_await EndOfFrame();
        order->lines.push_back("end of frame");
    }
    bool routineStarted = false;
};

class EngineTest : public HarnessTest {};

TEST_F(EngineTest, OneFrameRunsItsStepsInOrder) {
    Order order;
    Recorder rec(order);
    // Registered out of order on purpose: the phase decides when a system runs, not the order of
    // the AddSystem calls.
    for (FramePhase p : {FramePhase::Render, FramePhase::BeforeUpdate, FramePhase::Tweens,
                         FramePhase::Physics, FramePhase::AfterLateUpdate})
        engine().AddSystem(p, rec);
    engine().AddSystem(FramePhase::Tweens, rec);  // twice is ignored
    GameObject& o = scene().CreateObject("o");
    o.AddComponent<Stepper>().order = &order;
    engine().mainThread().Post([&] { order.lines.push_back("posted"); });
    // This frame only gets the routine started. Its lines are cleared, so the next frame shows
    // both resumptions.
    Step();
    order.lines.clear();
    engine().mainThread().Post([&] { order.lines.push_back("posted"); });
    // Destruction is deferred: the object still gets Update and LateUpdate in the coming frame,
    // and OnDestroy comes after the end-of-frame routines but before Render.
    scene().Destroy(o);
    Step();
    EXPECT_THAT(order.lines,
                ElementsAre("posted", "BeforeUpdate", "Update", "routine", "Tweens", "Physics", "LateUpdate",
                            "AfterLateUpdate", "end of frame", "OnDestroy", "Render"));
    // One call removes the system from every phase. The object is already destroyed, so nothing is
    // left to write a line.
    engine().RemoveSystem(rec);
    order.lines.clear();
    Step();
    EXPECT_TRUE(order.lines.empty());
}

TEST_F(EngineTest, SystemsMayRemoveThemselvesWhileTicking) {
    struct Once : FrameSystem {
        int ticks = 0;
        void Tick(Engine& e, FramePhase) override {
            ++ticks;
            // Changes the list of systems while it is being ticked. Both systems share one phase,
            // and over three frames each must run once and not again.
            e.RemoveSystem(*this);
        }
    } a, b;
    engine().AddSystem(FramePhase::Physics, a);
    engine().AddSystem(FramePhase::Physics, b);
    Step(3);
    EXPECT_EQ(a.ticks, 1);
    EXPECT_EQ(b.ticks, 1);
}

TEST_F(EngineTest, ClockScalesGameTimeCapsItAndRefusesBadSteps) {
    time().timeScale = 0.5f;
    runner.Step(2, 0.1f);
    EXPECT_EQ(time().frameCount, 2);
    EXPECT_NEAR(time().time, 0.1f, 1e-6);
    EXPECT_NEAR(time().unscaledTime, 0.2f, 1e-6);
    EXPECT_NEAR(time().deltaTime, 0.05f, 1e-6);
    EXPECT_NEAR(time().unscaledDeltaTime, 0.1f, 1e-6);
    EXPECT_NEAR(time().realtimeSinceStartup, 0.2f, 1e-6);

    time().timeScale = 1;
    runner.Step(1, 2.0f);  // a long hitch moves game time by the cap only
    EXPECT_NEAR(time().deltaTime, time().maximumDeltaTime, 1e-6);
    EXPECT_NEAR(time().unscaledDeltaTime, 2.0f, 1e-6);

    log::Capture capture;
    const float before = time().unscaledTime;
    runner.Step(1, -1.0f);
    runner.Step(1, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(time().unscaledTime, before);
    EXPECT_EQ(capture.Count(log::Level::Error, "not valid"), 2);

    struct Reenter : Component {
        void Update() override { engine().RunFrame(0.1f); }
    };
    scene().CreateObject("r").AddComponent<Reenter>();
    const int64_t frames = time().frameCount;
    Step();
    EXPECT_EQ(time().frameCount, frames + 1);
    EXPECT_EQ(capture.Count(log::Level::Error, "inside a frame"), 1);
}

TEST_F(EngineTest, FedPointerTakesEffectNextFrameAndATapIsSeenWhole) {
    struct Watch : Component {
        std::vector<std::string> seen;
        void Update() override {
            const Input& in = engine().input();
            std::string s;
            if (in.GetPointerDown()) s += "down ";
            if (in.GetPointer()) s += "held ";
            if (in.GetPointerUp()) s += "up ";
            s += std::to_string(static_cast<int>(in.pointerPosition().x));
            seen.push_back(s);
        }
    };
    auto& w = scene().CreateObject("w").AddComponent<Watch>();
    Step();
    input().FeedPointerDown({10, 20});
    EXPECT_FALSE(input().GetPointerDown());  // not before the next frame
    Step();
    runner.MoveTo({30, 20});
    runner.ReleaseAt({40, 20});
    runner.TapAt({50, 20});
    Step();
    EXPECT_THAT(w.seen, ElementsAre("0", "down held 10", "held 30", "up 40", "down held up 50", "50"));

    w.seen.clear();
    runner.Drag({0, 0}, {100, 0}, 4);
    EXPECT_THAT(w.seen, ElementsAre("down held 0", "held 25", "held 50", "held 75", "held 100", "up 100"));
}

TEST_F(EngineTest, KeysWindowNotificationsAndQuit) {
    std::vector<std::string> heard;
    input().onFocusChanged.Add([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    input().onPause.Add([&](bool p) { heard.push_back(p ? "pause" : "resume"); });
    input().FeedKey(Key::Space, true);
    input().FeedFocus(false);
    input().FeedPause(true);
    // Feeding only queues the change; listeners are called during the next frame, in the order
    // fed.
    EXPECT_TRUE(heard.empty());
    Step();
    EXPECT_TRUE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    EXPECT_FALSE(input().hasFocus());
    EXPECT_THAT(heard, ElementsAre("blur", "pause"));
    // A key that is already down stays held but does not report a new press.
    input().FeedKey(Key::Space, true);  // auto-repeat
    Step();
    EXPECT_FALSE(input().GetKeyDown(Key::Space));
    EXPECT_TRUE(input().GetKey(Key::Space));
    input().FeedKey(Key::Space, false);
    Step();
    EXPECT_TRUE(input().GetKeyUp(Key::Space));
    EXPECT_FALSE(input().GetKey(Key::Space));

    EXPECT_FALSE(engine().quitRequested());
    input().FeedQuit();
    Step();
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(EngineTest, RunUntilAndTheEngineOfAComponent) {
    struct Probe : Component {};
    Probe& probe = scene().CreateObject("probe").AddComponent<Probe>();
    {
        Engine inner;
        EXPECT_EQ(&inner.scene().engine(), &inner);
        EXPECT_EQ(&probe.engine(), &engine());  // another engine alive changes nothing
    }
    {
        int quits = 0;
        bool sceneAliveAtQuit = false;
        {
            Engine e;
            e.scene().CreateObject("o");
            e.onApplicationQuit.Add([&] {
                ++quits;
                sceneAliveAtQuit = !e.scene().RootObjects().empty();
            });
        }
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(sceneAliveAtQuit);
    }
    {
        // Live scenes are listed in the order they were made, whatever order their engines go in.
        auto first = std::make_unique<Engine>();
        auto second = std::make_unique<Engine>();
        first.reset();
        EXPECT_EQ(Scene::Loaded().back(), &second->scene());
        second.reset();
        EXPECT_EQ(Scene::Loaded().back(), &scene());
    }

    EXPECT_TRUE(runner.RunUntil([&] { return time().unscaledTime >= 0.5f; }, 1.0f));
    EXPECT_NEAR(time().unscaledTime, 0.5f, 1.0f / 60);
    EXPECT_FALSE(runner.RunUntil([] { return false; }, 0.25f, 0.05f));
    EXPECT_NEAR(time().unscaledTime, 0.75f, 1.0f / 30);
}

}  // namespace
}  // namespace ps::test
