// The checks of the texts on screen: fit in the box at a readable size, and from the string table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/i18n/strings.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/screen_text_check.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace ps::ui::testing {
namespace {

// Measures as the base painter does (0.6 of the size a character) and draws nothing.
class MeasuringPainter : public UiPainter {
  public:
    void FillConvex(std::span<const Vector2>, Color) override {}
    void DrawText(const TextDraw&) override {}
    void SetClip(const Vector2*) override {}
};

class ScreenTextCheckTest : public UiTest {
  protected:
    ~ScreenTextCheckTest() override { runner.scene().DestroyAll(); }
    // A text of `size` reference pixels in a box of `box`, wrapping and shrinking down to `smallest`.
    Text& Label(const char* name, const std::string& text, Vector2 box, float size, float smallest = 0) {
        Text& t = MakeImage(name, canvas->transform(), {0, 0}, box).AddComponent<Text>();
        t.SetText(text);
        t.SetFontSize(size);
        t.SetWrap(smallest > 0);
        t.SetShrinkToFit(smallest);
        return t;
    }
    std::vector<std::string> Fit() {
        std::vector<std::string> out;
        for (const ScreenTextProblem& p : CheckTextFit(painter, {1080, 1920}))
            out.push_back(p.path + ": " + p.what);
        return out;
    }
    MeasuringPainter painter;
};

TEST_F(ScreenTextCheckTest, ReportsTextsThatRunPastTheirBoxOrShrinkBelowReadable) {
    Label("Fits", "PLAY", {400, 100}, 50);                              // 120 wide
    Label("TooWide", "SKIP LEVEL NOW", {300, 100}, 50);                 // 420 wide, does not wrap
    Label("Wraps", "Skip this level", {300, 120}, 50, 30);              // two lines of 50
    Label("TooSmall", "Überspringen Überspringen", {300, 60}, 50, 20);  // shrinks to fit, under 30
    Label("DesignedSmall", "tiny", {300, 60}, 20);                      // small by design: not held to it
    Label("TooTall", "Level", {300, 30}, 50);
    const std::vector<std::string> expected = {
        "Canvas/TooWide: is 420 wide in a box of 300",
        "Canvas/TooSmall: shrank to 28 from 50, below the readable 30",
        "Canvas/TooTall: is 50 high in a box of 30",
    };
    EXPECT_EQ(Fit(), expected);
}

TEST_F(ScreenTextCheckTest, TextsWithWordsMustComeFromTheTable) {
    std::vector<i18n::TableProblem> problems;
    i18n::Strings strings{std::vector{i18n::StringTable::Read(
        R"({"play": "PLAY", "amount": "{amount} Mio.", "time": "{minutes}m {seconds}s"})", "de", "de",
        problems)}};
    runner.engine().container().BindInstance<i18n::Strings>(strings);
    Localize(Label("Localized", "", {400, 100}, 50), "play");
    Label("Number", "x2", {400, 100}, 50);
    Label("Amount", "2,7 Mio.", {400, 100}, 50);  // made by code from the table's words
    Label("Time", "29m 59s", {400, 100}, 50);
    Label("Literal", "Debug console", {400, 100}, 50);
    Text& stale = Label("Stale", "", {400, 100}, 50);
    Localize(stale, "play");
    stale.SetText("PLAY NOW");  // overwritten after the table put its text
    std::vector<std::string> found;
    for (const ScreenTextProblem& p : FindUntranslatedTexts(strings)) found.push_back(p.path + " " + p.what);
    const std::vector<std::string> expected = {
        "Canvas/Literal is not from the de string table (\"Debug\")",
        "Canvas/Stale is not from the de string table (\"NOW\")",
    };
    EXPECT_EQ(found, expected);
}

}  // namespace
}  // namespace ps::ui::testing
