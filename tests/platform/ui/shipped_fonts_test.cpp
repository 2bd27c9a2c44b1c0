// The game's fonts draw every text of every string table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/i18n/strings.h"
#include "platform/render/font_coverage.h"
#include "platform/render/font_locator.h"
#include "support/assets_dir.h"

namespace ps {
namespace {

TEST(ShippedFonts, DrawEveryTextOfEveryTable) {
    std::string error;
    const auto display = FindDefaultFont(error);
    ASSERT_TRUE(display) << error;
    const FontCoverage fonts(*display, FindFallbackFont().value_or(""), error);
    ASSERT_TRUE(error.empty()) << error;
    const std::filesystem::path dir = test::AssetsDir() / "i18n";
    std::vector<i18n::TableProblem> problems;
    const auto languages = i18n::ReadLanguageList(dir / "languages.json", problems);
    EXPECT_EQ(languages.size(), 7u);
    for (const i18n::LanguageInfo& language : languages) {
        EXPECT_TRUE(fonts.Missing(language.name).empty()) << language.name;
        const auto table = i18n::StringTable::Load(dir / (language.code + ".json"), language.code, problems);
        EXPECT_FALSE(table.entries().empty()) << language.code;
        for (const auto& [key, entry] : table.entries())
            for (char32_t c : fonts.Missing(entry.text))
                ADD_FAILURE() << language.code << " " << key << ": " << CharacterName(c);
    }
    EXPECT_TRUE(problems.empty());
}

TEST(ShippedFonts, ACharacterNeitherFontHasIsNamed) {
    std::string error;
    const FontCoverage fonts(FindDefaultFont(error).value_or(""), FindFallbackFont().value_or(""), error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<char32_t> missing = fonts.Missing("Level \xE4\xB8\xAD");  // a Chinese character
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(CharacterName(missing[0]), "U+4E2D \xE4\xB8\xAD");
    EXPECT_TRUE(fonts.Missing("Уровень ÷ √ ²").empty());
}

}  // namespace
}  // namespace ps
