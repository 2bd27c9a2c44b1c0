#include "platform/files/data_dir.h"
#include "build_info.h"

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

TEST(DataDir, SourcesInOrderOfPrecedence) {
    TempDir tmp;
    const std::string cli = (tmp / "cli").string(), env = (tmp / "env").string();
    const std::string xdg = (tmp / "xdg").string(), home = (tmp / "home").string();
    struct Case {
        std::string commandLine;
        std::optional<std::string> env, xdg;
        fs::path expected;
    };
    const Case cases[] = {
        {cli, env, xdg, cli},
        {"", env, xdg, env},
        {"", std::nullopt, xdg, fs::path(xdg) / "powerspire"},
        {"", "", "relative/xdg", fs::path(home) / ".local/share/powerspire"},  // XDG paths must be absolute
        {"", std::nullopt, std::nullopt, fs::path(home) / ".local/share/powerspire"},
    };
    ScopedEnv homeEnv("HOME", home);
    for (const Case& c : cases) {
        ScopedEnv envVar("POWERSPIRE_DATA_DIR", c.env);
        ScopedEnv xdgVar("XDG_DATA_HOME", c.xdg);
        const ps::DirectoryResult result = ps::ResolveDataDir(c.commandLine);
        ASSERT_TRUE(result) << result.error;
        EXPECT_EQ(result.path, c.expected);
        EXPECT_TRUE(fs::is_directory(c.expected)) << "created when missing";
    }
}

TEST(DataDir, UnusableDirectoriesGiveAClearError) {
    TempDir tmp;
    std::ofstream(tmp / "plain-file") << "x";
    ps::DirectoryResult result = ps::ResolveDataDir((tmp / "plain-file").string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("--data-dir"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("not a directory"), std::string::npos) << result.error;

    result = ps::ResolveDataDir((tmp / "plain-file" / "below").string());
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cannot create"), std::string::npos) << result.error;

    // /proc takes no new files, not even from root.
    ScopedEnv envVar("POWERSPIRE_DATA_DIR", "/proc");
    result = ps::ResolveDataDir();
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("POWERSPIRE_DATA_DIR"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("/proc is not writable"), std::string::npos) << result.error;
}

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

TEST(AssetsDir, EnvironmentWinsThenBuildFolder) {
    {
        ScopedEnv env("POWERSPIRE_ASSETS_DIR", "/somewhere/assets");
        EXPECT_EQ(ps::ResolveAssetsDir(), fs::path("/somewhere/assets"));
    }
    ScopedEnv env("POWERSPIRE_ASSETS_DIR", std::nullopt);
    const fs::path expected = fs::is_directory(POWERSPIRE_ASSETS_DIR)
                                  ? fs::path(POWERSPIRE_ASSETS_DIR)
                                  : fs::read_symlink("/proc/self/exe").parent_path() / "assets";
    EXPECT_EQ(ps::ResolveAssetsDir(), expected);
}
