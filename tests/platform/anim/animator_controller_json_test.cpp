#include "platform/anim/animator_controller_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/log/log.h"
#include "support/assets_dir.h"

namespace ps {
namespace {

using nlohmann::json;

// Must stay valid by itself, or the error cases would fail for the wrong reason. It has no
// entryState, and no transition uses Speed, which lets cases add the one and point a condition at
// the other.
json Minimal() {
    return json::parse(R"({
      "parameters": [{"name": "Attack", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
      "states": [{"name": "Idle", "duration": 1, "loop": true},
                 {"name": "Attack", "duration": 1, "events": [{"time": 0.5, "handler": "OnHitObj"}]}],
      "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"param": "Attack", "mode": "If"}]}]
    })");
}

TEST(AnimatorControllerJson, ExampleAssetLoadsWithSortedEventsAndAnyTransitionsFirst) {
    const auto load = LoadAnimatorControllerFile(test::AssetsDir() / "animators" / "example_fighter.json");
    ASSERT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front());
    const AnimatorController& c = *load.controller;
    EXPECT_EQ(c.name, "example_fighter");
    EXPECT_EQ(c.states[c.entryState].name, "Idle");
    const auto& attack = c.states[*c.FindState("Attack")];
    ASSERT_EQ(attack.events.size(), 4u);
    EXPECT_EQ(attack.events[0].handler, "OnHitObj");
    EXPECT_EQ(attack.events[1].handler, "OnKillObj");
    EXPECT_EQ(attack.events[2].handler, "OnEndAttack");  // equal times keep file order
    EXPECT_EQ(attack.events[3].stringArg, "attack");
    EXPECT_EQ(c.transitions[0].from, AnimatorTransition::kAnyState);
    EXPECT_EQ(c.transitions[1].from, AnimatorTransition::kAnyState);
    EXPECT_NE(c.transitions[2].from, AnimatorTransition::kAnyState);
    EXPECT_FALSE(c.transitions[1].canTransitionToSelf);
}

// One single-place change and the fault it must cause. The label becomes part of the test name, so
// it must be unique and alphanumeric.
struct BadCase {
    const char* label;
    const char* pointer;   // JSON pointer to change in the minimal document
    const char* value;     // replacement JSON
    const char* expected;  // text the error must contain
};

class AnimatorControllerJsonErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(AnimatorControllerJsonErrors, NamesTheControllerAndTheFault) {
    const BadCase& c = GetParam();
    json doc = Minimal();
    // Indexing by JSON pointer creates a member that is not there, so the same line replaces
    // values and also adds ones such as /entryState or the misspelled lop.
    doc[json::json_pointer(c.pointer)] = json::parse(c.value);
    log::Capture capture;
    const auto load = ParseAnimatorController(doc, "hero");
    EXPECT_FALSE(load.Ok());
    ASSERT_FALSE(load.errors.empty());
    bool found = false;
    // One change can raise several errors: renaming Attack to Idle, for example, also leaves the
    // transition pointing at a state that is gone. The expected text may therefore stand in any of
    // them.
    for (const auto& e : load.errors) found = found || e.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << load.errors.front();
    EXPECT_EQ(load.errors.front().rfind("Animator controller \"hero\": ", 0), 0u) << load.errors.front();
    EXPECT_TRUE(capture.Count(log::Level::Error, c.expected) > 0);
}

// Event numbers in messages start at 1, so pointer index 0 is reported as event 1. NeverWaits
// empties the conditions of a transition that has no exit time, leaving nothing to hold it back.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerJsonErrors,
    ::testing::Values(
        BadCase{"MissingTarget", "/transitions/0/to", R"("Atack")", "names the missing state \"Atack\""},
        BadCase{"MissingSource", "/transitions/0/from", R"("Walk")", "names the missing state \"Walk\""},
        BadCase{"MissingEntry", "/entryState", R"("Start")", "entry state names the missing state \"Start\""},
        BadCase{"UnknownParameter", "/transitions/0/conditions/0/param", R"("Atk")",
                "unknown parameter \"Atk\""},
        BadCase{"UnknownMode", "/transitions/0/conditions/0/mode", R"("Maybe")", "unknown mode \"Maybe\""},
        BadCase{"ModeDoesNotFitType", "/transitions/0/conditions/0/param", R"("Speed")",
                "cannot test the Float parameter \"Speed\""},
        BadCase{"EventBeyondDuration", "/states/1/events/0/time", "1.5",
                "state \"Attack\": event 1: time 1.5 s lies outside"},
        BadCase{"LoopWithoutLength", "/states/0/duration", "0",
                "state \"Idle\": a looping state needs a positive"},
        BadCase{"DuplicateState", "/states/1/name", R"("Idle")", "state \"Idle\": is declared twice"},
        BadCase{"ReservedName", "/states/1/name", R"("Any")", "reserved"},
        BadCase{"MisspelledKey", "/states/0/lop", "true", "state \"Idle\": unknown member \"lop\""},
        BadCase{"WrongValueType", "/states/0/duration", R"("long")", "\"duration\" must be a number"},
        BadCase{"NeverWaits", "/transitions/0/conditions", "[]", "neither conditions nor an exit time"},
        BadCase{"UnknownParameterType", "/parameters/0/type", R"("String")", "unknown type \"String\""}),
    [](const auto& testInfo) { return std::string(testInfo.param.label); });

TEST(AnimatorControllerJson, UnreadableInputsAreReportedNotThrown) {
    EXPECT_FALSE(ParseAnimatorController(json::array(), "x").Ok());
    const auto missing = LoadAnimatorControllerFile("/nonexistent/ghost.json");
    ASSERT_FALSE(missing.Ok());
    // The name in the message is the file name without folder or extension.
    EXPECT_NE(missing.errors.front().find("\"ghost\": cannot read"), std::string::npos);
}

}  // namespace
}  // namespace ps

#include "platform/anim/animator_controller_library.h"

namespace ps {
namespace {

TEST(AnimatorControllerLibrary, LoadsOnceByNameAndRefusesPaths) {
    AnimatorControllerLibrary library(test::AssetsDir());
    auto first = library.Get("example_fighter");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(library.Get("example_fighter"), first);
    log::Capture capture;
    EXPECT_EQ(library.Get("../animators/example_fighter"), nullptr);
    EXPECT_EQ(library.Get("missing_one"), nullptr);
    EXPECT_EQ(library.Get("missing_one"), nullptr);
    EXPECT_EQ(capture.Count(log::Level::Error, "may hold only letters"), 1);
    EXPECT_EQ(capture.Count(log::Level::Error, "\"missing_one\": cannot read"), 1);
}

}  // namespace
}  // namespace ps
