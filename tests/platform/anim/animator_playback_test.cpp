/*
 * Steps an AnimatorPlayback by hand through small controllers written as inline JSON and checks
 * states, parameters and fired events. An Update spends its time piece by piece: it takes a
 * transition that is due, fires the events passed on the way and carries the remaining time into
 * the next state. One long step can thus cross several states or loops without losing or repeating
 * an event. Fired events go into a vector supplied by the caller, and nothing here needs a scene
 * or components.
 */
#include "platform/anim/animator_playback.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/anim/animator_controller_json.h"

namespace ps {
namespace {

// Uses EXPECT because ASSERT macros need a function that returns void. A text that fails to load
// is reported here, and the caller still gets whatever controller the loader returned.
std::shared_ptr<const AnimatorController> Parse(const char* text) {
    auto load = ParseAnimatorController(nlohmann::json::parse(text), "test");
    EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front());
    return load.controller;
}

// Idle loops; "Attack" plays a one-shot with three events, then returns to Idle at its end.
const char* kFighter = R"({
  "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Run", "type": "Bool"},
                 {"name": "Count", "type": "Int", "default": 2}, {"name": "Speed", "type": "Float"}],
  "states": [
    {"name": "Idle", "duration": 1, "loop": true},
    {"name": "Walk", "duration": 1, "loop": true},
    {"name": "Attack", "duration": 1, "events": [
      {"time": 0.4, "handler": "OnHitObj"}, {"time": 0.6, "handler": "OnKillObj"},
      {"time": 1.0, "handler": "OnEndAttack", "stringArg": "end"}]}],
  "transitions": [
    {"from": "Any", "to": "Attack", "conditions": [{"param": "Attack", "mode": "If"}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]})";

struct Recorder {
    std::vector<FiredAnimationEvent> fired;
    // Reading empties the list, so each check sees just the events fired since the previous one.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& f : fired) out.push_back(f.event->handler);
        fired.clear();
        return out;
    }
};

using Names = std::vector<std::string>;

TEST(AnimatorPlayback, TriggerIsConsumedAndEventsFireInOrderOnceAcrossABigStep) {
    AnimatorPlayback p(Parse(kFighter));
    Recorder r;
    EXPECT_EQ(p.CurrentState(), "Idle");
    ASSERT_EQ(p.SetTrigger("Attack"), ParameterAccess::Ok);
    // The trigger moves to Attack at once, so the full 0.5 s is spent there: past the event at 0.4
    // and short of the one at 0.6.
    p.Update(0.5f, r.fired);
    EXPECT_EQ(p.CurrentState(), "Attack");
    EXPECT_EQ(r.Names(), Names{"OnHitObj"});
    bool waiting = true;
    p.GetTrigger("Attack", waiting);
    EXPECT_FALSE(waiting) << "the transition consumes its trigger";

    // 0.5 s reaches the end exactly: the end event fires before the state is left, and the
    // 2 s left over run on in Idle.
    p.Update(2.5f, r.fired);
    EXPECT_EQ(r.Names(), (Names{"OnKillObj", "OnEndAttack"}));
    EXPECT_EQ(p.CurrentState(), "Idle");
    // Normalized time keeps counting whole loops, 2 s over a length of 1 s, while Phase is the
    // position within the current loop.
    EXPECT_NEAR(p.NormalizedTime(), 2.0f, 1e-4f);
    EXPECT_NEAR(p.Phase(), 0.0f, 1e-4f);
}

TEST(AnimatorPlayback, OneStepThroughTwoAttacksFiresEveryEventOfEach) {
    auto c = Parse(R"({
      "parameters": [],
      "states": [{"name": "A", "duration": 1, "events": [{"time": 0.5, "handler": "a"}]},
                 {"name": "B", "duration": 0.5, "events": [{"time": 0, "handler": "b0"}, {"time": 0.5, "handler": "b1"}]}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 1},
                      {"from": "B", "to": "A", "hasExitTime": true, "exitTime": 1}]})");
    AnimatorPlayback p(c);
    Recorder r;
    // The lengths add up to exactly 3 s, so the step ends at the moment A is entered a third time,
    // before its event at 0.5. B's events at 0 and at its very end both fire on each visit.
    p.Update(3.0f, r.fired);  // A(1) B(0.5) A(1) B(0.5)
    EXPECT_EQ(r.Names(), (Names{"a", "b0", "b1", "a", "b0", "b1"}));
    EXPECT_EQ(p.CurrentState(), "A");
}

TEST(AnimatorPlayback, LoopingStateFiresEachEventOncePerLoopInTimeOrder) {
    auto c = Parse(R"({
      "states": [{"name": "Loop", "duration": 1, "loop": true,
                  "events": [{"time": 0.75, "handler": "late"}, {"time": 0.25, "handler": "early"}]}]})");
    AnimatorPlayback p(c);
    Recorder r;
    // Covers two full loops and half of a third, whose early event falls at 2.25. The next step
    // ends at 2.6 and passes nothing, and the one after reaches 2.8, past the late event at 2.75.
    p.Update(2.5f, r.fired);
    EXPECT_EQ(r.Names(), (Names{"early", "late", "early", "late", "early"}));
    p.Update(0.1f, r.fired);
    EXPECT_TRUE(r.Names().empty());
    p.Update(0.2f, r.fired);
    EXPECT_EQ(r.Names(), Names{"late"});
}

TEST(AnimatorPlayback, CrossFadeKeepsFiringTheOutgoingStateAndBlocksNewTransitions) {
    auto c = Parse(R"({
      "parameters": [{"name": "Go", "type": "Trigger"}],
      "states": [{"name": "Attack", "duration": 1, "events": [{"time": 1, "handler": "OnEndAttack"}]},
                 {"name": "Idle", "duration": 1, "loop": true}],
      "transitions": [{"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 0.8, "duration": 0.4},
                      {"from": "Idle", "to": "Attack", "conditions": [{"param": "Go", "mode": "If"}]}]})");
    AnimatorPlayback p(c);
    Recorder r;
    p.Update(0.9f, r.fired);
    EXPECT_EQ(p.CurrentState(), "Idle");
    EXPECT_TRUE(p.IsInTransition());
    // The fade began at 0.8 and lasts 0.4 s. At 0.9 it is 0.1 / 0.4 = 0.25 done, and the state
    // being entered already counts as current.
    EXPECT_NEAR(p.BlendWeight(), 0.25f, 1e-4f);
    p.SetTrigger("Go");
    // Attack runs on to 1.1 while fading out, which passes its end event at 1.0. Go stays set
    // meanwhile, as the next update shows.
    p.Update(0.2f, r.fired);
    EXPECT_EQ(r.Names(), Names{"OnEndAttack"}) << "the fading state still reaches its end event";
    EXPECT_EQ(p.CurrentState(), "Idle") << "no transition while fading";
    p.Update(0.2f, r.fired);  // the fade ends after 0.1 s; then the trigger takes effect
    EXPECT_FALSE(p.IsInTransition());
    EXPECT_EQ(p.CurrentState(), "Attack");
}

TEST(AnimatorPlayback, ConditionsOnEachParameterKind) {
    struct Case {
        const char* mode;
        const char* param;
        float threshold;
        bool setTo;
        bool expectMove;
    };
    const Case cases[] = {
        {"If", "B", 0, true, true},           {"If", "B", 0, false, false},
        {"IfNot", "B", 0, false, true},       {"Greater", "F", 0.5f, true, true},
        {"Greater", "F", 0.5f, false, false}, {"Less", "I", 3, true, true},
        {"Equals", "I", 2, true, true},       {"NotEqual", "I", 2, true, false},
    };
    for (const Case& k : cases) {
        const std::string doc = std::string(R"({"parameters": [{"name": "B", "type": "Bool"},
            {"name": "F", "type": "Float"}, {"name": "I", "type": "Int"}],
          "states": [{"name": "S", "duration": 1}, {"name": "T", "duration": 1}],
          "transitions": [{"from": "S", "to": "T", "conditions": [{"param": ")") +
                                k.param + R"(", "mode": ")" + k.mode + R"(", "threshold": )" +
                                std::to_string(k.threshold) + "}]}]}";
        AnimatorPlayback p(Parse(doc.c_str()));
        p.SetBool("B", k.setTo);
        p.SetFloat("F", k.setTo ? 0.75f : 0.25f);
        p.SetInteger("I", k.setTo ? 2 : 5);
        std::vector<FiredAnimationEvent> fired;
        // The transition has no exit time, so a step of zero length is enough to take it.
        p.Update(0, fired);
        EXPECT_EQ(p.CurrentState() == "T", k.expectMove) << k.mode << " " << k.param;
    }
}

TEST(AnimatorPlayback, RebindRestoresEntryStateAndDefaultsAndUpdateZeroFiresNothing) {
    AnimatorPlayback p(Parse(kFighter));
    std::vector<FiredAnimationEvent> fired;
    p.SetInteger("Count", 9);
    p.SetTrigger("Attack");
    p.Update(0, fired);
    EXPECT_EQ(p.CurrentState(), "Attack");
    EXPECT_TRUE(fired.empty());
    // Left waiting on purpose: if Rebind did not clear it, the next update would enter Attack
    // again instead of staying in Idle.
    p.SetTrigger("Attack");
    p.Rebind();
    p.Update(0, fired);
    EXPECT_EQ(p.CurrentState(), "Idle");
    int count = 0;
    bool attack = true;
    p.GetInteger("Count", count);
    p.GetTrigger("Attack", attack);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(attack);
}

TEST(AnimatorPlayback, ParameterMistakesAreReportedAndChangeNothing) {
    AnimatorPlayback p(Parse(kFighter));
    EXPECT_EQ(p.SetTrigger("Atack"), ParameterAccess::Missing);
    EXPECT_EQ(p.SetFloat("Count", 1), ParameterAccess::WrongType);
    EXPECT_EQ(p.SetBool("Attack", true), ParameterAccess::WrongType);
    int count = 0;
    p.GetInteger("Count", count);
    EXPECT_EQ(count, 2);
    // A playback without a controller can still be called: the update does nothing, the state name
    // is empty and parameters are Missing.
    AnimatorPlayback empty;
    std::vector<FiredAnimationEvent> fired;
    empty.Update(1, fired);
    EXPECT_EQ(empty.CurrentState(), "");
    EXPECT_EQ(empty.SetTrigger("Attack"), ParameterAccess::Missing);
}

TEST(AnimatorPlayback, LoopingExitTimeBelowOneWaitsForItsPointInTheNextLoop) {
    auto c = Parse(R"({
      "parameters": [{"name": "Stop", "type": "Bool"}],
      "states": [{"name": "Run", "duration": 1, "loop": true}, {"name": "Idle", "duration": 1, "loop": true}],
      "transitions": [{"from": "Run", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
                       "conditions": [{"param": "Stop", "mode": "If"}]}]})");
    AnimatorPlayback p(c);
    std::vector<FiredAnimationEvent> fired;
    // The first 0.5 point goes by while Stop is false, so that chance is lost; setting Stop at 0.7
    // does not take it afterwards.
    p.Update(0.7f, fired);
    p.SetBool("Stop", true);
    p.Update(0.5f, fired);  // at 1.2: the next 0.5 point is at 1.5
    EXPECT_EQ(p.CurrentState(), "Run");
    p.Update(0.4f, fired);  // passes 1.5; 0.1 s continues in Idle
    EXPECT_EQ(p.CurrentState(), "Idle");
    EXPECT_NEAR(p.StateTime(), 0.1f, 1e-4f);
}

}  // namespace
}  // namespace ps
