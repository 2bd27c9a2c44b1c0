#include <gtest/gtest.h>

#include "foundation/animation_event_callback.h"
#include "foundation/game_installer.h"
#include "foundation/global_reference.h"
#include "foundation/mono_singleton.h"
#include "foundation/self_destruct.h"
#include "platform/anim/animator.h"
#include "platform/anim/animator_controller_json.h"

#include <nlohmann/json.hpp>
#include "platform/core/engine.h"
#include "platform/log/log.h"

using namespace ps;

namespace {

class Counter : public MonoSingleton<Counter> {
  public:
    // Shared by all instances and tests, so SetUp has to bring it back to zero.
    inline static int inits = 0;

  protected:
    void Init() override { ++inits; }
};

class Sound : public GlobalReference<Sound> {};

// Counts its constructions, so a test can tell one shared service from several copies.
struct PlainService {
    inline static int made = 0;
    PlainService() { ++made; }
};

class ComponentService : public ps::Component {};

class FoundationTest : public ::testing::Test {
  protected:
    void SetUp() override { Counter::inits = 0; }
    ps::Engine engine;
};

TEST_F(FoundationTest, InstanceBeforeAnyExistsCreatesATemporaryOneOnce) {
    // The capture must exist before the first Instance call, which is the one that logs the
    // warning.
    ps::log::Capture capture;
    Counter* first = Counter::Instance();
    Counter* second = Counter::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Counter::IsTemporaryInstance());
    EXPECT_EQ(Counter::inits, 1);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // of the name.
    EXPECT_EQ(first->gameObject().name.rfind("Temp Instance of ", 0), 0u);
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "No instance of "), 1);
    EXPECT_TRUE(capture.Contains(", a temporary one is created."));
}

TEST_F(FoundationTest, SecondInstanceDestroysItselfAndTheFirstStays) {
    auto& a = engine.scene().CreateObject("a").AddComponent<Counter>();
    ps::log::Capture capture;
    auto& bObject = engine.scene().CreateObject("b");
    bObject.AddComponent<Counter>();
    // The rejected component is looked for after a frame has run, which gives its removal time to
    // take effect. Only the component goes; object b stays, so its reference remains usable.
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(Counter::Instance(), &a);
    EXPECT_EQ(bObject.GetComponent<Counter>(), nullptr);
    EXPECT_EQ(capture.Count(ps::log::Level::Error,
                            "Another instance of Counter is already exist! Destroying self..."),
              1);
    // Init ran for the accepted instance alone, not for the rejected one.
    EXPECT_EQ(Counter::inits, 1);
    EXPECT_TRUE(a.gameObject().isPersistent());
    EXPECT_FALSE(Counter::IsTemporaryInstance());
}

TEST_F(FoundationTest, GlobalReferenceIsTheNewestInstance) {
    EXPECT_FALSE(Sound::IsInstanceValid());
    // Unlike the singleton, a global reference creates nothing when no instance exists and gives
    // null.
    EXPECT_EQ(Sound::Instance(), nullptr);
    auto& first = engine.scene().CreateObject("s1").AddComponent<Sound>();
    EXPECT_EQ(Sound::Instance(), &first);
    auto& second = engine.scene().CreateObject("s2").AddComponent<Sound>();
    EXPECT_EQ(Sound::Instance(), &second);
    engine.scene().Destroy(second.gameObject());
    engine.RunFrame(1 / 60.f);
    EXPECT_EQ(Sound::Instance(), &first);  // found again in the scene
}

TEST_F(FoundationTest, AnimationEventCallbacksRunInOrderAndIgnoreUnknownKeys) {
    std::vector<std::string> calls;
    auto& object = engine.scene().CreateObject("anim", nullptr, [&](ps::GameObject& o) {
        auto& cb = o.AddComponent<Core::Utility::AnimationEventCallback>();
        // One key has a ready callback and the other an empty function, which must be skipped
        // because calling it would throw.
        cb.eventCallbacks = {{"OnEndAttack", [&] { calls.push_back("authored"); }}, {"Empty", nullptr}};
    });
    auto& cb = *object.GetComponent<Core::Utility::AnimationEventCallback>();
    auto sub = cb.RegisterCallback("OnEndAttack", [&] { calls.push_back("added"); });
    cb.OnAnimationEnd("OnEndAttack");
    cb.OnAnimationEnd("Never");
    cb.OnAnimationEnd("Empty");
    // The handle removes just the added callback; the authored one under the same key stays.
    cb.UnregisterCallback("OnEndAttack", sub);
    cb.UnregisterCallback("Never", sub);
    cb.OnAnimationEnd("OnEndAttack");
    // The first event gives authored and added, the last gives authored alone. The unknown and the
    // empty key add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "added", "authored"}));
}

TEST_F(FoundationTest, AnimationEventsWithATextReachTheCallbackByKey) {
    // The handler selects the component's method and the text argument becomes its key. The event
    // lies halfway through a half-second state that doesn't loop.
    const auto doc = nlohmann::json::parse(R"({"states": [{"name": "Attack", "duration": 0.5, "loop": false,
        "events": [{"time": 0.25, "handler": "OnAnimationEnd", "stringArg": "hit"}]}]})");
    auto load = ps::ParseAnimatorController(doc, "test");
    ASSERT_TRUE(load.Ok());
    int hits = 0;
    auto& object = engine.scene().CreateObject("fighter");
    object.AddComponent<Core::Utility::AnimationEventCallback>().RegisterCallback("hit", [&] { ++hits; });
    object.AddComponent<ps::Animator>().SetController(load.controller);
    // Thirty frames make 0.5 seconds, which passes the event at 0.25 once.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1 / 60.f);
    EXPECT_EQ(hits, 1);
}

TEST_F(FoundationTest, SelfDestructRemovesAfterItsTimeAndZeroKeeps) {
    auto& timed = engine.scene().CreateObject("timed");
    timed.AddComponent<SelfDestruct>().selfdestruct_in = 1;
    auto& kept = engine.scene().CreateObject("kept");
    kept.AddComponent<SelfDestruct>().selfdestruct_in = 0;
    // These handles turn null when the object is destroyed, whereas the plain references would
    // dangle.
    auto timedRef = timed.Ref();
    auto keptRef = kept.Ref();
    // 50 frames are about 0.83 seconds, short of the one-second limit; the next 20 bring it to
    // about 1.17.
    for (int i = 0; i < 50; ++i) engine.RunFrame(1 / 60.f);
    EXPECT_NE(timedRef.Get(), nullptr);
    for (int i = 0; i < 20; ++i) engine.RunFrame(1 / 60.f);
    EXPECT_EQ(timedRef.Get(), nullptr);
    // Ten more seconds, to show that zero means no limit and not immediate removal.
    for (int i = 0; i < 600; ++i) engine.RunFrame(1 / 60.f);
    EXPECT_NE(keptRef.Get(), nullptr);
}

TEST_F(FoundationTest, InstallerFixesTheFrameRateAndBindsInOrder) {
    PlainService::made = 0;
    GameInstaller installer;
    installer.BindComponent<ComponentService>().BindPlain<PlainService>();
    installer.InstallBindings(engine);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    // The service exists before anything resolves it, so it isn't built on first use.
    EXPECT_EQ(PlainService::made, 1);
    auto& service = engine.container().Resolve<ComponentService>();
    EXPECT_TRUE(service.gameObject().isPersistent());
    // Both ways of asking must give the same object.
    EXPECT_EQ(&engine.container().Resolve<PlainService>(), engine.container().TryResolve<PlainService>());
}

}  // namespace
