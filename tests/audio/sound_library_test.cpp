#include <gtest/gtest.h>

#include <set>

#include "audio_fixture.h"
#include "platform/log/log.h"

using namespace ps;

namespace {

class SoundLibraryTest : public AudioFixture {};

TEST_F(SoundLibraryTest, PicksEveryClipOfAGroupAndNoneForAnUnknownName) {
    const std::vector<ps::ClipPtr> hits = {Clip("h1"), Clip("h2"), Clip("h3")};
    AudioManager& audio = Build({{"Hit", hits}, {"Empty", {}}});
    const SoundLibrary& library = *audio.Library();
    std::set<std::string> seen;
    // With even picks from three clips, the chance that 200 draws miss a given one is (2/3)^200,
    // which is practically zero.
    for (int i = 0; i < 200; ++i) seen.insert(library.GetClipFromName("Hit")->Name());
    EXPECT_EQ(seen, (std::set<std::string>{"h1", "h2", "h3"}));
    EXPECT_EQ(library.GetClipFromName("hit"), nullptr) << "names are case-sensitive";
    EXPECT_EQ(library.GetClipFromName("Empty"), nullptr);
    EXPECT_EQ(library.GetClipFromName(""), nullptr);
}

TEST_F(SoundLibraryTest, ARepeatedGroupIsReportedAndTheFirstKept) {
    ps::log::Capture capture;
    AudioManager& audio = Build({{"Win", {Clip("first")}}, {"Win", {Clip("second")}}});
    EXPECT_EQ(audio.Library()->GetClipFromName("Win")->Name(), "first");
    EXPECT_EQ(capture.Count(ps::log::Level::Error, "\"Win\" is listed twice"), 1);
}

}  // namespace
