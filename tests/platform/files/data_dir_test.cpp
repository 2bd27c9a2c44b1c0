#include "platform/files/data_dir.h"
#include "build_paths.h"

#include "platform/time/local_clock.h"
#include "support/read_all.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

using namespace ps;

namespace fs = std::filesystem;
using ps::test::ReadAll;
using ps::test::ScopedEnv;
using ps::test::TempDir;

namespace {}  // namespace

TEST(DataDir, MoveAsideKeepsEveryCopy) {
    ps::ScopedLocalClock clock([] { return 639'090'772'130'000'000; });  // 2026-03-14 09:26:53 local
    TempDir tmp;
    const fs::path file = tmp / "prefs.db";
    std::ofstream(file) << "first";
    const ps::DirectoryResult a = ps::MoveAside(file, "corrupt");
    std::ofstream(file) << "second";
    const ps::DirectoryResult b = ps::MoveAside(file, "corrupt");
    ASSERT_TRUE(a) << a.error;
    ASSERT_TRUE(b) << b.error;
    EXPECT_NE(a.path, b.path);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(a.path), "first");
    EXPECT_EQ(ReadAll(b.path), "second");
    EXPECT_EQ(a.path.filename(), "prefs.db.corrupt-20260314-092653");
    EXPECT_EQ(b.path.filename(), "prefs.db.corrupt-20260314-092653-2");
}

TEST(DataDir, AtomicWriteReplacesContentWithMode) {
    TempDir tmp;
    const fs::path file = tmp / "settings.json";
    std::ofstream(file) << "old content that is longer";
    ASSERT_EQ(ps::WriteFileAtomically(file, "new", 0600), "");
    EXPECT_EQ(ReadAll(file), "new");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.Path()), fs::directory_iterator()), 1)
        << "no temp left";
    EXPECT_NE(ps::WriteFileAtomically(tmp / "missing" / "x.json", "text"), "");
}

TEST(AssetsDir, EnvironmentWinsThenShareAboveTheProgram) {
    {
        ScopedEnv env("POWERSPIRE_ASSETS_DIR", "/somewhere/assets");
        EXPECT_EQ(ps::ResolveAssetsDir(), fs::path("/somewhere/assets"));
    }
    ScopedEnv env("POWERSPIRE_ASSETS_DIR", std::nullopt);
    // The build folder's share/powerspire, a link to the source assets, as an installed program finds
    // <prefix>/share/powerspire.
    EXPECT_EQ(ps::ResolveAssetsDir().filename(), "powerspire");
    EXPECT_TRUE(fs::equivalent(ps::ResolveAssetsDir(), POWERSPIRE_ASSETS_DIR));
}
