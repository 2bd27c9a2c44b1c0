// The authored battle templates and the errors of bad template files.
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "battle/templates/battle_templates.h"
#include "platform/files/data_dir.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// The pointer leads into the set passed in, so the set has to outlive it. An unknown id gives
// null.
const FloorTemplate* FindFloor(const BattleTemplateSet& set, const std::string& id) {
    for (const FloorTemplate& f : set.floors)
        if (f.Id == id) return &f;
    return nullptr;
}

}  // namespace

TEST(BattleTemplates, AuthoredTemplatesHoldTheFloorsTheGameNeeds) {
    const BattleTemplateSet set = LoadBattleTemplates(ps::ResolveAssetsDir() / "templates");
    for (const char* id : {"base_floor", "normal_floor", "top_floor", "side_floor"})
        EXPECT_NE(FindFloor(set, id), nullptr) << id;
    // Slots are counted from 0, so using slot 2 takes at least three of them.
    EXPECT_GE(FindFloor(set, "base_floor")->slots, 3) << "the hero starts on slot 2";
    EXPECT_FALSE(FindFloor(set, "base_floor")->lines);
    EXPECT_TRUE(FindFloor(set, "top_floor")->roof);
    EXPECT_FLOAT_EQ(FindFloor(set, "normal_floor")->height, 5)
        << "the hero's tower grows by one floor height";
    EXPECT_FALSE(set.towers.empty());
    EXPECT_FALSE(set.levels.empty());
    // This one stops the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(set.gateAnimator, nullptr);
    EXPECT_TRUE(set.gateAnimator->FindParameter("Init") && set.gateAnimator->FindParameter("Open"));
}

TEST(BattleTemplates, BadFilesAreRefusedNamingFileAndMember) {
    // A valid gate section for the cases to share, so that the loader's complaint is about the
    // floors and not about this member.
    const std::string gate = R"("gateAnimator": {"states": [{"name": "Closed", "loop": true}]})";
    auto withGate = [&](const std::string& floors) { return "{" + gate + ", " + floors + "}"; };
    struct Case {
        std::string floors;
        const char* expected;
    };
    // The cases run from broken JSON through missing members and wrong types to values out of
    // range. The last has valid floors but no gate section, so it checks that this member is
    // required too.
    const Case cases[] = {
        {"{", "floors.json"},
        {"{" + gate + "}", "no \"floors\" member"},
        {withGate(R"("floors": [{"Id": "a", "slots": "3"}])"), "floors[0].slots"},
        {withGate(R"("floors": [{"Id": "a", "slots": 0}])"), "at least one slot"},
        {withGate(R"("floors": [{"Id": ""}])"), "the Id is empty"},
        {withGate(R"("floors": [{"Id": "a", "wallColor": "red"}])"), "\"red\" is not a colour"},
        {withGate(R"("floors": [{"Id": "a", "height": -5}])"), "must be positive"},
        {R"({"floors": []})", "gateAnimator"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh folder whose other two files are valid, which leaves floors.json
        // as the only possible cause of an error.
        ps::test::TempDir dir;
        const std::string& floors = c.floors;
        std::ofstream(dir / "floors.json") << floors;
        std::ofstream(dir / "towers.json") << R"({"towers": []})";
        std::ofstream(dir / "levels.json") << R"({"levels": []})";
        try {
            LoadBattleTemplates(dir.Path());
            // Reached only if the loader accepted the file. It records a failure without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << floors << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // Checked for every case, since a message naming only the member would not say which
            // file to open.
            EXPECT_NE(std::string(e.what()).find("floors.json"), std::string::npos) << e.what();
        }
    }
}

TEST(BattleTemplates, MissingFileIsNamed) {
    ps::test::TempDir dir;
    EXPECT_THROW(
        {
            try {
                LoadBattleTemplates(dir.Path());
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("floors.json: cannot be read"), std::string::npos)
                    << e.what();
                // The inner handler only inspects the message. Rethrowing lets EXPECT_THROW see
                // the exception; without it the macro would report that nothing was thrown.
                throw;
            }
        },
        std::runtime_error);
}

TEST(BattleTemplates, HexColours) {
    EXPECT_EQ(ParseHexColor("#FF0000"), (ps::Color{1, 0, 0, 1}));
    // Eight digits carry alpha in the last pair: hexadecimal 80 is 128, or about 0.5. Lower-case
    // digits are accepted.
    EXPECT_EQ(ParseHexColor("#00ff0080").a, 128 / 255.0f);
    // In turn: empty, too short, no hash sign, digits that are not hexadecimal, and seven digits,
    // which is neither six nor eight.
    for (const char* bad : {"", "#FFF", "FF0000", "#GG0000", "#FF00000"})
        EXPECT_THROW(ParseHexColor(bad), std::invalid_argument) << bad;
}
