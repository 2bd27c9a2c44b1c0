#include "screens/lobby/credits_panel.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/i18n/string_table.h"
#include "support/assets_dir.h"

namespace {

bool Names(const ps::CreditsBlock& block, const std::string& name) {
    return std::any_of(block.text.args.begin(), block.text.args.end(),
                       [&](const ps::i18n::TextArg& arg) { return arg.name == "name" && arg.text == name; });
}

bool Lists(const std::vector<ps::CreditsBlock>& blocks, const std::string& name) {
    return std::any_of(blocks.begin(), blocks.end(),
                       [&](const ps::CreditsBlock& b) { return Names(b, name); });
}

// Each build's panel lists what that build uses, fonts before libraries, under translated headings;
// a public-domain entry names no licence.
TEST(CreditsPanel, ListsWhatTheBuildUsesUnderItsHeadings) {
    const ps::Credits credits = ps::ReadCredits(ps::test::AssetsDir());
    const auto desktop = ps::CreditsBlocks(credits, "desktop");
    EXPECT_TRUE(desktop.front().heading);
    EXPECT_EQ(desktop.front().text.fallback, "Powerspire");
    EXPECT_TRUE(Lists(desktop, "OpenSSL"));
    EXPECT_FALSE(Lists(desktop, "Emscripten"));
    const auto browser = ps::CreditsBlocks(credits, "browser");
    EXPECT_TRUE(Lists(browser, "Emscripten"));
    EXPECT_FALSE(Lists(browser, "OpenSSL"));

    const auto at = [&](const std::string& key) {
        return std::find_if(desktop.begin(), desktop.end(),
                            [&](const ps::CreditsBlock& b) { return b.text.key == key; });
    };
    const auto lato =
        std::find_if(desktop.begin(), desktop.end(), [](const auto& b) { return Names(b, "Lato"); });
    ASSERT_NE(at("credits.fonts"), desktop.end());
    EXPECT_TRUE(at("credits.fonts") < lato && lato < at("credits.libraries"));
    EXPECT_TRUE(at("credits.libraries")->heading);
    const auto sqlite =
        std::find_if(desktop.begin(), desktop.end(), [](const auto& b) { return Names(b, "SQLite"); });
    ASSERT_NE(sqlite, desktop.end());
    EXPECT_EQ(sqlite->text.key, "credits.entry_public_domain");
    EXPECT_EQ(lato->text.key, "credits.entry");
}

// What each entry is used for is in the English table as the list words it, so every language can
// translate it and the list stays the one source of the English.
TEST(CreditsPanel, EveryUseIsInTheEnglishTableAsTheListHasIt) {
    const ps::Credits credits = ps::ReadCredits(ps::test::AssetsDir());
    std::vector<ps::i18n::TableProblem> problems;
    const auto english =
        ps::i18n::StringTable::Load(ps::test::AssetsDir() / "i18n" / "en.json", "en", problems);
    ASSERT_TRUE(problems.empty());
    std::vector<ps::CreditEntry> entries = credits.credits;
    entries.push_back(credits.game);
    for (const ps::CreditEntry& e : entries) {
        const ps::i18n::TextEntry* use = english.Find(ps::CreditUseKey(e.name));
        ASSERT_NE(use, nullptr) << e.name << ": no " << ps::CreditUseKey(e.name) << " in en.json";
        EXPECT_EQ(use->PatternFor("en", 1), e.use) << e.name;
    }
    EXPECT_EQ(ps::CreditUseKey("JSON for Modern C++"), "credits.use.json_for_modern_c");
    EXPECT_EQ(ps::CreditUseKey("{fmt}"), "credits.use.fmt");
}

}  // namespace
