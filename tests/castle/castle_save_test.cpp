// The castle save: its exact stored form at first start, reading older and odd saves, and keeping
// every saved floor whatever the configuration says.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "castle/castle_save.h"
#include "castle_fixture.h"
#include "platform/log/log.h"

namespace ps::test {
namespace {

// The stored form of castles never played: floor 0 open, every other floor locked, nothing earned.
std::string FreshCastles(std::initializer_list<const char*> ids, int floors) {
    std::string out = "{";
    for (const char* id : ids) {
        if (out.size() > 1) out += ",";
        out += "\"" + std::string(id) + "\":[";
        for (int i = 0; i < floors; ++i)
            out += std::string(i ? "," : "") + R"({"id":")" + std::to_string(i) + R"(","isLock":)" +
                   (i == 0 ? "false" : "true") + R"(,"value":0,"femalePos":[],"blackManPos":[]})";
        out += "]";
    }
    return out + "}";
}

const std::string kFirstStart = FreshCastles({"castle_1", "castle_2"}, 11);

// Needs no scene, as reading and writing are plain functions between text and map.
TEST(CastleSave, ReadsMissingMembersAsDefaultsIgnoresUnknownOnesAndWritesBackInOrder) {
    // "b" comes before "a" so that sorting by name would show up. Floor "0" has an unknown member
    // and no value, floor "1" has no isLock, and castle "a" has no floors at all.
    const CastleSaveMap map = ReadCastleSave(
        R"({"b":[{"id":"0","isLock":false,"extra":7},{"id":"1","value":40,"blackManPos":[1]}],"a":[]})");
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map[0].first, "b") << "the castles keep their stored order";
    ASSERT_EQ(map[0].second.size(), 2u);
    EXPECT_FALSE(map[0].second[0].isLock);
    EXPECT_TRUE(map[0].second[1].isLock) << "a missing isLock reads as locked";
    EXPECT_EQ(map[0].second[1].value, 40);
    EXPECT_EQ(map[0].second[1].blackManPos, std::vector<int32_t>{1});
    // The text does not return unchanged: "extra" is gone and the missing members are written out
    // with their defaults, while the empty castle stays.
    EXPECT_EQ(WriteCastleSave(map),
              R"({"b":[{"id":"0","isLock":false,"value":0,"femalePos":[],"blackManPos":[]},)"
              R"({"id":"1","isLock":true,"value":40,"femalePos":[],"blackManPos":[1]}],"a":[]})");
    EXPECT_EQ(WriteCastleSave({}), "{}");
    // A missing member gets a default, but one of the wrong type, here a number for the id, makes
    // the whole read throw. So does text that breaks off early.
    EXPECT_THROW(ReadCastleSave(R"({"a":[{"id":3}]})"), json::JsonReadError);
    EXPECT_THROW(ReadCastleSave("[1,2"), json::JsonReadError);
}

// GoogleTest wants one fixture class per suite name, so the scene tests cannot share the name
// CastleSave with the plain TEST above.
class CastleSaveScene : public CastleScene {};

TEST_F(CastleSaveScene, FirstStartWithTwoCastlesOfElevenFloorsSavesThemAtOnce) {
    Show();
    // No SaveData call comes before this, so the text must have been written while the screen was
    // being shown.
    EXPECT_EQ(Saved(), kFirstStart);
    // maxIndex equals the number of castles built, here 2, while castleIndex counts from 0 and
    // gives 1 for the second castle.
    EXPECT_EQ(screen->maxIndex, 2);
    EXPECT_EQ(Castle(1).castleIndex, 1);
    EXPECT_NEAR(Castle(1).transform().localPosition().x, 35, 1e-4);
    EXPECT_NEAR(Castle(1).transform().localScale().x, 0.82f, 1e-6);
}

TEST_F(CastleSaveScene, AnEarlierSaveIsUsedAsItIsAndCastlesOrFloorsItDoesNotMatchAreKept) {
    // The save names a castle the configuration no longer has, and has more floors for castle_2 than
    // configured; the configuration has a castle after it that the save does not know.
    config.castles = {ElevenFloorCastle("castle_2"), ElevenFloorCastle("castle_3")};
    config.castles[0].floorData.resize(4);
    const std::string stored =
        R"({"gone":[{"id":"0","isLock":false,"value":0,"femalePos":[0],"blackManPos":[]}],)"
        R"("castle_2":[{"id":"0","isLock":false,"value":0,"femalePos":[],"blackManPos":[]},)"
        R"({"id":"1","isLock":false,"value":0,"femalePos":[],"blackManPos":[]},)"
        R"({"id":"2","isLock":true,"value":0,"femalePos":[],"blackManPos":[]},)"
        R"({"id":"3","isLock":true,"value":30,"femalePos":[],"blackManPos":[]},)"
        R"({"id":"4","isLock":true,"value":55,"femalePos":[],"blackManPos":[]}]})";
    prefs.SetString("CastleData", stored);
    Show();
    ASSERT_EQ(screen->maxIndex, 1) << "only castles with a configuration are built";
    EXPECT_EQ(Castle(0).config->Id, "castle_2");
    EXPECT_EQ(Castle(0).PairedFloors(), 4u);
    EXPECT_FALSE(Floor(0, 4).gameObject().activeSelf()) << "a floor without configuration is not shown";
    EXPECT_EQ(Saved(), stored) << "showing the castles changes nothing";
    screen->SaveData();
    EXPECT_EQ(Saved(), stored) << "a later save keeps the unmatched castle and floor";
}

TEST_F(CastleSaveScene, AnUnreadableSaveIsKeptAsideAndTheCastlesStartFromTheConfiguration) {
    // Valid JSON with a number as the id, the kind of input for which ReadCastleSave throws.
    prefs.SetString("CastleData", "{\"castle_1\":[{\"id\":5}]}");
    Show();
    // The old text must be copied to its own key, because "CastleData" itself is replaced by the
    // first-start text.
    EXPECT_EQ(prefs.GetString("CastleData.unreadable"), "{\"castle_1\":[{\"id\":5}]}");
    EXPECT_EQ(Saved(), kFirstStart);
}

TEST_F(CastleSaveScene, ValuesOutsideWhatAFloorCanHoldAreRepairedAndTheOriginalKept) {
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;  // the stored save after the start
        size_t floors;         // configured floors
    };
    const std::string open = R"({"id":"0","isLock":false,"value":0,"femalePos":[],"blackManPos":[]})";
    std::string thousands;
    for (int i = 0; i < 10000; ++i) thousands += std::string(i ? "," : "") + "0";
    const Case cases[] = {
        {"gold paid in below nothing and past the price",
         "{\"castle_1\":[" + open +
             R"(,{"id":"1","isLock":true,"value":-1000000,"femalePos":[],"blackManPos":[]},)" +
             R"({"id":"2","isLock":true,"value":0,"femalePos":[],"blackManPos":[]},)" +
             R"({"id":"3","isLock":true,"value":2147483647,"femalePos":[],"blackManPos":[]}]})",
         "{\"castle_1\":[" + open +
             R"(,{"id":"1","isLock":true,"value":0,"femalePos":[],"blackManPos":[]},)" +
             R"({"id":"2","isLock":true,"value":0,"femalePos":[],"blackManPos":[]},)" +
             R"({"id":"3","isLock":true,"value":300,"femalePos":[],"blackManPos":[]}]})",
         4},
        {"ten thousand figures on one slot, and slots the floor does not have",
         R"({"castle_1":[{"id":"0","isLock":false,"value":0,"femalePos":[)" + thousands +
             R"(,1,-4,99],"blackManPos":[1,1,0]}]})",
         R"({"castle_1":[{"id":"0","isLock":false,"value":0,"femalePos":[0,1],"blackManPos":[1,0]}]})", 1},
        {"no castle at all", "{}", R"({"castle_1":[)" + open + "]}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.SetString("CastleData", c.stored);
        config.castles = {ElevenFloorCastle("castle_1")};
        config.castles[0].floorData.resize(c.floors);
        ps::log::Capture capture;
        Show();
        EXPECT_EQ(Saved(), c.expected);
        EXPECT_EQ(prefs.GetString("CastleData.unreadable"), c.stored) << "the original is kept";
        EXPECT_TRUE(capture.Contains("The stored castle save is repaired"));
        ASSERT_EQ(screen->maxIndex, 1) << "there is a castle to play";
        runner.Step(60);
        TearDownScene();
    }
}

TEST_F(CastleSaveScene, ASaveOfAnotherKindIsKeptWithItsKindAndTheCastlesStartAgain) {
    prefs.SetInt("CastleData", 12);
    Show();
    EXPECT_EQ(prefs.GetInt("CastleData.unreadable"), 12);
    EXPECT_FALSE(prefs.HasString("CastleData.unreadable")) << "copied with its kind, not as a text";
    EXPECT_EQ(Saved(), kFirstStart);
}

TEST_F(CastleSaveScene, AFloorAddedToTheConfigurationIsAppendedLocked) {
    prefs.SetString("CastleData",
                    R"({"castle_1":[{"id":"0","isLock":false,"value":0,"femalePos":[],"blackManPos":[]}]})");
    config.castles.resize(1);
    config.castles[0].floorData.resize(2);
    Show();
    EXPECT_EQ(Saved(), FreshCastles({"castle_1"}, 2));
}

}  // namespace
}  // namespace ps::test
