// Labels that show string-table texts follow their arguments and the language.
#include <gtest/gtest.h>

#include <vector>

#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "platform/render/text_label.h"
#include "platform/ui/localized_text.h"
#include "platform/ui/text.h"
#include "ui_fixture.h"

namespace ps::ui::testing {
namespace {

i18n::StringTable Table(const std::string& language, const std::string& json) {
    std::vector<i18n::TableProblem> problems;
    return i18n::StringTable::Read(json, language, language, problems);
}

// A text label on the canvas.
Text& Label(Canvas& canvas, const char* name) {
    return canvas.scene().CreateObject(name, &canvas.transform()).AddComponent<Text>();
}

class LocalizedTextTest : public UiTest {
  protected:
    Text& Label(const char* name) { return testing::Label(*canvas, name); }
    LocalizedTextTest() { runner.engine().container().BindInstance<i18n::Strings>(strings); }
    ~LocalizedTextTest() override { runner.scene().DestroyAll(); }
    i18n::Strings strings{std::vector{Table("en", R"({"play": "PLAY", "level": "Level {level}"})"),
                                      Table("de", R"({"play": "SPIELEN", "level": "Level {level}"})")}};
};

TEST_F(LocalizedTextTest, ShowsTheTextAndFollowsArgumentsAndLanguage) {
    Text& play = Label("Play");
    Localize(play, "play");
    Text& level = Label("Level");
    LocalizedText& levelText = Localize(level, {"level", {i18n::Arg("level", 1)}});
    TextLabel& world = runner.scene().CreateObject("World").AddComponent<TextLabel>();
    world.gameObject().AddComponent<LocalizedText>().Set("play");
    EXPECT_EQ(play.text(), "PLAY");
    EXPECT_EQ(level.text(), "Level 1");
    EXPECT_EQ(world.text(), "PLAY");

    levelText.SetArgs({i18n::Arg("level", 2)});
    EXPECT_EQ(level.text(), "Level 2");
    strings.SetLanguage("de");
    EXPECT_EQ(play.text(), "SPIELEN");
    EXPECT_EQ(level.text(), "Level 2");
    EXPECT_EQ(world.text(), "SPIELEN");
    EXPECT_EQ(levelText.shown(), "Level 2");
}

TEST_F(UiTest, WithoutAStringTableTheKeyShowsAndIsLogged) {
    ps::log::Capture captured;
    Text& play = Label(*canvas, "Play");
    Localize(play, "lobby.play");
    EXPECT_EQ(play.text(), "lobby.play");
    EXPECT_EQ(captured.Count(ps::log::Level::Warning, "No string table for the text lobby.play"), 1);
    runner.scene().DestroyAll();
}

}  // namespace
}  // namespace ps::ui::testing
