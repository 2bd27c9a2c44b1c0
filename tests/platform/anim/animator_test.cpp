#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/animator_controller_json.h"
#include "platform/core/headless_runner.h"
#include "platform/log/log.h"
#include "support/assets_dir.h"

namespace ps {
namespace {

std::shared_ptr<const AnimatorController> FighterController() {
    auto load = LoadAnimatorControllerFile(test::AssetsDir() / "animators" / "example_fighter.json");
    EXPECT_TRUE(load.Ok());
    return load.controller;
}

// A hero-like component that answers the fighter's events.
struct Fighter final : Component, IAnimationEventReceiver {
    std::vector<std::string> calls;
    // Lets the first attack event switch off the Animator from inside its own event delivery.
    bool disableOnHit = false;
    // The names must match the handlers named by the controller's events. OnAnimationEnd also
    // takes the event's text, which then shows up in the recorded call.
    void RegisterAnimationEvents(AnimationEventTable& table) override {
        table.Add("OnHitObj", AnimationEventTable::Handler([this] {
                      calls.push_back("OnHitObj");
                      if (disableOnHit) GetComponent<Animator>()->SetEnabled(false);
                  }));
        table.Add("OnKillObj", AnimationEventTable::Handler([this] { calls.push_back("OnKillObj"); }));
        table.Add("OnEndAttack", AnimationEventTable::Handler([this] { calls.push_back("OnEndAttack"); }));
        table.Add("OnAnimationEnd", AnimationEventTable::TextHandler([this](std::string_view key) {
                      calls.push_back("OnAnimationEnd(" + std::string(key) + ")");
                  }));
    }
};

class AnimatorTest : public ::testing::Test {
  protected:
    // Declaration order matters: hero and animator are references taken from the runner's scene,
    // so the runner must be built first.
    HeadlessRunner runner;
    GameObject& hero = runner.scene().CreateObject("Hero");
    Animator& animator = hero.AddComponent<Animator>();
};

TEST_F(AnimatorTest, AttackEventsReachTheObjectsComponentsInOrderWithTheirText) {
    Fighter& fighter = hero.AddComponent<Fighter>();
    animator.SetController(FighterController());
    runner.Step();
    EXPECT_EQ(animator.CurrentState(), "Idle");
    animator.SetTrigger("Attack");
    runner.RunFor(1.5f);
    EXPECT_EQ(fighter.calls,
              (std::vector<std::string>{"OnHitObj", "OnKillObj", "OnEndAttack", "OnAnimationEnd(attack)"}));
    EXPECT_EQ(animator.CurrentState(), "Idle");

    // One long evaluation plays the whole attack again, each event once.
    fighter.calls.clear();
    animator.SetTrigger("Attack");
    // A zero-length evaluation enters Attack; the next one then spends its 5 s from the attack's
    // start.
    animator.Evaluate(0);
    animator.Evaluate(5);
    EXPECT_EQ(fighter.calls.size(), 4u);
}

TEST_F(AnimatorTest, MissingHandlersAreReportedWhenTheControllerBinds) {
    // Opened before the controller is set, since the report is logged while it binds. No Fighter
    // is added here, so nothing handles the events.
    log::Capture capture;
    animator.SetController(FighterController());
    runner.Step();
    EXPECT_EQ(
        capture.Count(log::Level::Error,
                      "Animator controller \"example_fighter\": state \"Attack\" calls \"OnEndAttack\", "
                      "which no component of \"Hero\" handles"),
        1);
    // Firing the unhandled events later does not repeat the report.
    animator.SetTrigger("Attack");
    runner.RunFor(1.5f);
    EXPECT_EQ(capture.Count(log::Level::Error, "\"OnEndAttack\""), 1);
}

TEST_F(AnimatorTest, HandlerThatDisablesTheAnimatorDropsTheRestOfTheStep) {
    Fighter& fighter = hero.AddComponent<Fighter>();
    fighter.disableOnHit = true;
    animator.SetController(FighterController());
    animator.SetTrigger("Attack");
    animator.Evaluate(0);
    // 2 s would pass all four events, but the first handler disables the Animator and the other
    // three are dropped.
    animator.Evaluate(2);
    EXPECT_EQ(fighter.calls, std::vector<std::string>{"OnHitObj"});
}

TEST_F(AnimatorTest, EnablingAgainStartsOverUnlessKeptAndDisabledDoesNotAdvance) {
    animator.SetController(FighterController());
    animator.SetBool("GrabStart", true);
    runner.Step();
    EXPECT_EQ(animator.CurrentState(), "Grab");
    // Deactivating the object counts as disabling: on return the state and the bool are back at
    // their defaults, as keepStateOnDisable is not set yet.
    hero.SetActive(false);
    runner.Step(5);
    hero.SetActive(true);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.GetBool("GrabStart"));

    animator.keepStateOnDisable = true;
    animator.SetBool("GrabStart", true);
    runner.Step();
    animator.SetEnabled(false);
    // Read after disabling, so that the exact comparison below shows no time at all was added.
    const float t = animator.NormalizedTime();
    runner.Step(5);
    EXPECT_EQ(animator.NormalizedTime(), t);
    animator.SetEnabled(true);
    EXPECT_EQ(animator.CurrentState(), "Grab");
}

TEST_F(AnimatorTest, RebindAndParameterMistakes) {
    animator.SetController(FighterController());
    animator.SetBool("GrabStart", true);
    animator.Evaluate(0);
    EXPECT_EQ(animator.CurrentState(), "Grab");
    animator.Rebind();
    animator.Evaluate(0);
    EXPECT_EQ(animator.CurrentState(), "Idle");
    EXPECT_FALSE(animator.GetBool("GrabStart"));

    log::Capture capture;
    animator.SetTrigger("Atack");
    // The repeated mistake is logged once, so a misspelled name used every frame does not flood
    // the log.
    animator.SetTrigger("Atack");
    animator.SetInteger("Speed", 1);
    EXPECT_EQ(capture.Count(log::Level::Warning, "parameter \"Atack\" does not exist in controller"), 1);
    EXPECT_EQ(capture.Count(log::Level::Warning,
                            "parameter \"Speed\" of controller \"example_fighter\" is not a Int"),
              1);
}

}  // namespace
}  // namespace ps
