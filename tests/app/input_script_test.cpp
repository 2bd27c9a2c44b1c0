/*
 * Checks the input script reader: pointer steps and frame runs become entries in script order, a
 * bad line is reported with its number, and an unreadable file with its path.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

using namespace ps;

namespace {

TEST(InputScript, ReadsEventsFramesAndComments) {
    const ps::InputScriptResult r = ps::ParseInputScript(
        "# a session\n2.0 down 270 700\n2.1 move 300 650   # drag\n\nframes 12 0.0166667\n2.3 up 300 650\n");
    ASSERT_TRUE(r) << r.error;
    // Six lines of text give four entries: the comment line and the blank line leave none, and the
    // trailing "# drag" is cut from its step.
    ASSERT_EQ(r.script.lines.size(), 4u);
    const auto& down = std::get<ps::PointerStep>(r.script.lines[0]);
    EXPECT_EQ(down.action, ps::PointerAction::Down);
    EXPECT_DOUBLE_EQ(down.time, 2.0);
    EXPECT_FLOAT_EQ(down.point.x, 270);
    // The frame run is the fifth line of the text but the third entry, hence index 2.
    const auto& run = std::get<ps::FrameRun>(r.script.lines[2]);
    EXPECT_EQ(run.frames, 12);
    EXPECT_FLOAT_EQ(run.dt, 0.0166667f);
    EXPECT_TRUE(r.script.HasFrames());
}

TEST(InputScript, ABadLineIsNamedWithItsNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 down 10 10\n1 press 10 10\n", "line 2: \"press\" is not down, move or up"},
        {"x down 10 10\n", "line 1: \"x\" is not a time"},
        {"1 down 10\n", "line 1: expected"},
        {"2 down 10 10\n1 up 10 10\n", "line 2: times must not go back"},
        {"1 down 600 10\n", "line 1: the point lies outside"},
        {"1 down 10 nan\n", "line 1: the point needs two numbers"},
        {"\n\nframes 0 0.016\n", "line 3: the frame count must be 1 or more"},
        {"frames 3 5\n", "line 1: a frame step must be from 0 to 1 second"},
        {"frames 3\n", "line 1: expected \"frames COUNT SECONDS\""},
    };
    for (const auto& [text, error] : cases) {
        const ps::InputScriptResult r = ps::ParseInputScript(text);
        EXPECT_FALSE(r) << text;
        // Searching backwards from position 0 can match only at the start, so each expected text
        // is a prefix and the message may go on after it.
        EXPECT_EQ(r.error.rfind(error, 0), 0u) << text << " -> " << r.error;
    }
}

TEST(InputScript, AMissingFileIsNamed) {
    const ps::InputScriptResult r = ps::ReadInputScript("/no/such/input.txt");
    EXPECT_EQ(r.error, "cannot read /no/such/input.txt");
}

}  // namespace
