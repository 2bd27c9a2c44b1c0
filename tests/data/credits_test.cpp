#include "data/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "support/assets_dir.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(Credits, EveryEntryNamesALicenceTextThatShips) {
    const fs::path assets = ps::test::AssetsDir();
    const ps::Credits credits = ps::ReadCredits(assets);
    EXPECT_EQ(credits.game.license, "MIT");
    std::set<std::string> names;
    for (const ps::CreditEntry& entry : credits.credits) {
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is listed twice";
        EXPECT_FALSE(entry.license.empty() || entry.copyright.empty() || entry.url.empty()) << entry.name;
        EXPECT_FALSE(entry.builds.empty()) << entry.name;
        EXPECT_TRUE(entry.kind == "library" || entry.kind == "font") << entry.name << ": " << entry.kind;
        for (const std::string& build : entry.builds)
            EXPECT_TRUE(build == "desktop" || build == "browser") << entry.name << ": " << build;
        if (entry.license != "public domain") {
            EXPECT_TRUE(fs::is_regular_file(assets / entry.licenseFile))
                << entry.name << ": " << entry.licenseFile;
        }
    }
    EXPECT_TRUE(fs::is_regular_file(assets / credits.game.licenseFile));
    // The fonts' licences lie beside the fonts.
    for (const char* font : {"Lato", "DejaVu Sans"}) EXPECT_TRUE(names.count(font)) << font;
    EXPECT_FALSE(credits.game.use.empty());
    const auto browser = ps::CreditsOfBuild(credits, "browser");
    EXPECT_TRUE(std::none_of(browser.begin(), browser.end(),
                             [](const ps::CreditEntry& e) { return e.name == "OpenSSL"; }));
}

TEST(Credits, ABrokenFileIsNamedWithWhatIsWrong) {
    ps::test::TempDir dir;
    EXPECT_THROW(ps::ReadCredits(dir.Path()), std::runtime_error);
    fs::create_directories(dir / "credits");
    std::ofstream(dir / "credits" / "credits.json") << R"({"credits": [{"name": 3}]})";
    try {
        ps::ReadCredits(dir.Path());
        FAIL() << "a number for a name was taken";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("credits[0].name"), std::string::npos) << e.what();
    }
}

}  // namespace
