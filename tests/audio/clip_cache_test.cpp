#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "audio/clip_bank.h"
#include "audio/clip_cache.h"
#include "support/read_all.h"
#include "support/temp_dir.h"

using namespace ps;

namespace {

// The two clips differ in name, rate and channel count, so mixed-up fields show in the comparison.
std::vector<ps::ClipPtr> TwoClips() {
    return {std::make_shared<const ps::AudioClip>("beep", std::vector<int16_t>{1, -2, 3}, 22050, 1),
            std::make_shared<const ps::AudioClip>("loop", std::vector<int16_t>{4, 5, 6, 7}, 44100, 2)};
}

TEST(ClipCache, KeepsClipsUnderTheirKeyAndRefusesStaleOrBrokenFiles) {
    ps::test::TempDir dir;
    const auto file = dir.Path() / "clips.cache";
    ASSERT_TRUE(ClipCache::Save(file, "key-1", TwoClips()));
    const auto back = ClipCache::Load(file, "key-1");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1]->Name(), "loop");
    EXPECT_EQ((*back)[1]->Samples(), (std::vector<int16_t>{4, 5, 6, 7}));
    EXPECT_EQ((*back)[1]->Channels(), 2);
    EXPECT_EQ((*back)[1]->SampleRate(), 44100);
    EXPECT_FALSE(ClipCache::Load(file, "key-2")) << "another build's clips";
    EXPECT_FALSE(ClipCache::Load(dir.Path() / "missing", "key-1"));

    const std::string bytes = ps::test::ReadAll(file);
    for (size_t cut : {size_t{5}, bytes.size() / 2, bytes.size() - 1}) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(cut));
        EXPECT_FALSE(ClipCache::Load(file, "key-1")) << "cut to " << cut << " bytes";
    }
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes << "x";
    EXPECT_FALSE(ClipCache::Load(file, "key-1")) << "bytes after the last clip";
}

TEST(ClipCache, ABankReadsItsCacheAndMakesABrokenOneAgain) {
    ps::test::TempDir dir;
    const auto file = dir.Path() / ClipBank::kCacheFileName;
    // Saved under BuildKey(), the key the bank looks for. Finding "beep", a clip made up for this
    // test, shows that the bank read the file.
    ASSERT_TRUE(ClipCache::Save(file, ClipCache::BuildKey(), TwoClips()));
    EXPECT_NE(ClipBank(ClipSound::Synthesised, file).Find("beep"), nullptr) << "read, not synthesised";

    std::ofstream(file, std::ios::trunc) << "not a cache";
    const ClipBank made(ClipSound::Synthesised, file);
    EXPECT_NE(made.Find("click"), nullptr);
    // The constructor above has already replaced the unreadable file, so it now loads and holds as
    // many clips as the bank.
    const auto stored = ClipCache::Load(file, ClipCache::BuildKey());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), made.Clips().size());
}

}  // namespace
