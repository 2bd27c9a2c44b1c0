// Where the program keeps its files: each kind in its XDG folder, and a data folder made by an
// earlier version (everything in one place) still used where it is, with nothing lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "boot/game_files.h"
#include "support/program_run.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class UserFiles : public ::testing::Test {
  protected:
    ps::test::ProgramRun Play(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--autoplay", "1", "--consent", "granted", "--seed", "3"};
        args.insert(args.end(), extra.begin(), extra.end());
        return ps::test::RunProgram(args, std::chrono::seconds(60));
    }
    ps::test::TempDir tmp;
    ps::test::ScopedEnv home{"HOME", (tmp / "home").string()};
    ps::test::ScopedEnv noDataDir{"POWERSPIRE_DATA_DIR", std::nullopt};
    ps::test::ScopedEnv data{"XDG_DATA_HOME", (tmp / "data").string()};
    ps::test::ScopedEnv config{"XDG_CONFIG_HOME", (tmp / "config").string()};
    ps::test::ScopedEnv state{"XDG_STATE_HOME", (tmp / "state").string()};
    ps::test::ScopedEnv cache{"XDG_CACHE_HOME", (tmp / "cache").string()};
    ps::test::ScopedEnv noAds{"POWERSPIRE_ADS_FILL", "0"};
    ps::test::ScopedEnv noAppOpenAds{"POWERSPIRE_ADS_APP_OPEN_FILL", "0"};
    ps::UserDirs xdg = [this] {
        ps::UserDirs dirs;
        dirs.config = tmp / "config" / "powerspire";
        dirs.data = tmp / "data" / "powerspire";
        dirs.state = tmp / "state" / "powerspire";
        dirs.cache = tmp / "cache" / "powerspire";
        dirs.files = ps::kGameFiles;
        return dirs;
    }();
};

TEST_F(UserFiles, EachKindGoesToItsOwnFolder) {
    const ps::test::ProgramRun run = Play();
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const ps::UserFile& file :
         {ps::kSettingsFile, ps::kPreferencesFile, ps::kEventLogFile, ps::kInstallIdFile, ps::kLogFile})
        EXPECT_TRUE(fs::exists(xdg.PathOf(file))) << xdg.PathOf(file);
    // Every file in the four folders is one the game lists, in the folder of its kind.
    std::vector<fs::path> all;
    for (const fs::path& folder : xdg.Folders())
        for (const fs::path& file : FilesIn(folder)) all.push_back(file);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, xdg.ExistingFiles());
    EXPECT_TRUE(FilesIn(tmp / "home").empty()) << "nothing below the home directory";
}

TEST_F(UserFiles, AnEarlierDataFolderGoesOnWhereItIs) {
    // An earlier version kept everything in the data folder, as --data-dir does.
    const ps::test::ProgramRun first = Play({"--data-dir", xdg.data.string()});
    ASSERT_EQ(first.exitCode, 0) << first.out;
    ASSERT_NE(first.out.find("level 1: won"), std::string::npos) << first.out;
    const std::vector<fs::path> before = FilesIn(xdg.data);
    std::ofstream(xdg.data / ps::kSettingsFile.name, std::ios::app) << "\n";  // a tester's edit

    const ps::test::ProgramRun second = Play();
    ASSERT_EQ(second.exitCode, 0) << second.out;
    EXPECT_NE(second.out.find("level 2: won"), std::string::npos) << "the progress is there: " << second.out;
    EXPECT_FALSE(fs::exists(xdg.PathOf(ps::kSettingsFile))) << "the settings are read where they are";
    EXPECT_FALSE(fs::exists(xdg.PathOf(ps::kLogFile))) << "the log goes on in the same file";
    for (const fs::path& file : before) EXPECT_TRUE(fs::exists(file)) << file << " is still there";
}

TEST_F(UserFiles, DataDirPutsEverythingInOneFolder) {
    const ps::test::ProgramRun run = Play({"--data-dir", (tmp / "one").string()});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    for (const ps::UserFile& file : {ps::kSettingsFile, ps::kPreferencesFile, ps::kLogFile})
        EXPECT_TRUE(fs::exists(tmp / "one" / file.name)) << file.name;
    for (const fs::path& folder : xdg.Folders()) EXPECT_FALSE(fs::exists(folder)) << folder;
}

}  // namespace
