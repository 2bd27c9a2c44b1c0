// Looking texts up: the current language, else English, else the key; plural forms by the language's
// rules; switching languages; choosing one from the system's locales.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/i18n/language_choice.h"
#include "platform/i18n/strings.h"
#include "platform/log/log.h"
#include "support/temp_dir.h"

namespace ps::i18n {
namespace {

StringTable Table(const std::string& language, const std::string& json) {
    std::vector<TableProblem> problems;
    StringTable table = StringTable::Read(json, language, language + ".json", problems);
    EXPECT_TRUE(problems.empty()) << problems.front().key << ": " << problems.front().what;
    return table;
}

class StringsTest : public ::testing::Test {
  protected:
    Strings strings{std::vector{
        Table("en", R"({"play": "PLAY", "level": "Level {level}", "only.en": "English only",
                        "about": "{name}: {use}",
                        "coins": {"one": "{count} coin", "other": "{count} coins"}})"),
        Table("ru", R"({"play": "ИГРАТЬ", "level": "Уровень {number}", "about": "{name} — {use}",
                        "coins": {"one": "{count} монета", "few": "{count} монеты", "many": "{count} монет"}})"),
    }};
};

TEST_F(StringsTest, FallsBackToEnglishThenToTheKeyAndSaysSoOnce) {
    ps::log::Capture log;
    EXPECT_EQ(strings.Text("play"), "PLAY");
    ASSERT_TRUE(strings.SetLanguage("ru"));
    EXPECT_EQ(strings.Text("play"), "ИГРАТЬ");
    EXPECT_EQ(strings.Text("only.en"), "English only");
    EXPECT_EQ(strings.Text("only.en"), "English only");
    EXPECT_EQ(log.Count(ps::log::Level::Warning, "only.en is missing from ru"), 1);
    EXPECT_EQ(strings.Text("nowhere"), "nowhere");
    EXPECT_EQ(log.Count(ps::log::Level::Warning, "nowhere is missing from English too"), 1);
    // The Russian table names a placeholder the game does not fill: English's pattern is used.
    EXPECT_EQ(strings.Text("level", {Arg("level", 4)}), "Level 4");
    EXPECT_EQ(log.Count(ps::log::Level::Warning, "names a placeholder the game does not fill"), 1);
    // A placeholder nobody fills: the key shows, nothing throws.
    EXPECT_EQ(strings.Text("level"), "level");
}

TEST_F(StringsTest, PluralFormsFollowEachLanguagesRules) {
    EXPECT_EQ(strings.Text("coins", {Arg("count", 1)}), "1 coin");
    EXPECT_EQ(strings.Text("coins", {Arg("count", 0)}), "0 coins");
    ASSERT_TRUE(strings.SetLanguage("ru"));
    EXPECT_EQ(strings.Text("coins", {Arg("count", 21)}), "21 монета");
    EXPECT_EQ(strings.Text("coins", {Arg("count", 3)}), "3 монеты");
    EXPECT_EQ(strings.Text("coins", {Arg("count", 11)}), "11 монет");
    // A formatted amount counted by its value.
    EXPECT_EQ(strings.Text("coins", {CountArg("2,7 млн", 2700000)}), "2,7 млн монет");
}

// A data text named by key (a list's description) inside a pattern: this language's, else English's,
// else the list's own words.
TEST_F(StringsTest, AKeyArgumentTakesItsTextInTheLanguageShown) {
    const auto about = [&](const char* key) {
        return strings.Text("about", {Arg("name", "SDL2"), KeyArg("use", key, "as written")});
    };
    EXPECT_EQ(about("play"), "SDL2: PLAY");
    EXPECT_EQ(about("nowhere"), "SDL2: as written");
    ASSERT_TRUE(strings.SetLanguage("ru"));
    EXPECT_EQ(about("play"), "SDL2 — ИГРАТЬ");
    EXPECT_EQ(about("only.en"), "SDL2 — English only");
    EXPECT_EQ(about("nowhere"), "SDL2 — as written");
}

TEST_F(StringsTest, SwitchingRaisesTheEventOnlyForAShippedOtherLanguage) {
    int changes = 0;
    auto sub = strings.onLanguageChanged.Subscribe([&] { ++changes; });
    EXPECT_FALSE(strings.SetLanguage("xx"));
    EXPECT_TRUE(strings.SetLanguage("en"));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(strings.SetLanguage("RU"));
    EXPECT_EQ(strings.Language(), "ru");
    EXPECT_EQ(changes, 1);
}

TEST(StringsFiles, UnreadableTablesAreReportedAndEnglishStays) {
    ps::test::TempDir dir;
    std::ofstream(dir / "languages.json")
        << R"([{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"},
                                                 {"code": "fr"}])";
    std::ofstream(dir / "en.json") << R"({"play": "PLAY", "bad": "{oops", "plural": {"several": "x"}})";
    std::ofstream(dir / "de.json") << "not json";
    Strings strings(dir.Path(), "de");
    EXPECT_EQ(strings.Language(), "de");
    EXPECT_EQ(strings.Text("play"), "PLAY");
    std::vector<std::string> keys;
    for (const TableProblem& p : strings.Problems())
        keys.push_back(p.file.substr(p.file.rfind('/') + 1) + " " + p.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"languages.json ", "en.json bad", "en.json plural", "de.json "}));
    EXPECT_EQ(strings.Languages().size(), 2u);
}

TEST(LanguageChoice, ThePlayersChoiceThenTheSystemsLocalesThenEnglish) {
    const std::vector<LanguageInfo> shipped = {
        {"en", "English"}, {"de", "Deutsch"}, {"pt-BR", "Português"}, {"ru", "Русский"}};
    struct Case {
        std::string chosen;
        std::vector<Locale> system;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"", {}, "en"},
        {"de", {{"ru", ""}}, "de"},
        {"", {{"ru", "RU"}}, "ru"},
        {"", {{"ja", "JP"}, {"de", "AT"}}, "de"},
        {"", {{"pt", "PT"}}, "pt-BR"},
        {"", {{"pt", "BR"}}, "pt-BR"},
        {"xx", {{"zh", ""}}, "en"},
        {"pt_br", {}, "pt-BR"},
        {"pt", {}, "pt-BR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseLanguage(shipped, c.chosen, c.system), c.expected) << "chosen " << c.chosen;
    EXPECT_FALSE(MatchLanguage(shipped, "de-CH"));
    EXPECT_FALSE(MatchLanguage(shipped, ""));
}

}  // namespace
}  // namespace ps::i18n
