#include "platform/files/user_dirs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using ps::FileKind;
using ps::UserFile;
using ps::test::ScopedEnv;
using ps::test::TempDir;

constexpr UserFile kFiles[] = {
    {FileKind::Config, "settings.json", "settings.json.*"},
    {FileKind::Data, "preferences.db", "preferences.db[-.]*"},
    {FileKind::Data, "", "*.unreadable.*"},
    {FileKind::State, "powerspire.log", "powerspire.*log"},
    {FileKind::Cache, "audio_clips.cache", "audio_clips.cache.*"},
};

// The XDG variables and HOME pointed into a temporary folder for one test.
struct XdgHome {
    explicit XdgHome(const TempDir& tmp)
        : home("HOME", (tmp / "home").string()),
          dataDir("POWERSPIRE_DATA_DIR", std::nullopt),
          data("XDG_DATA_HOME", (tmp / "data").string()),
          config("XDG_CONFIG_HOME", (tmp / "config").string()),
          state("XDG_STATE_HOME", (tmp / "state").string()),
          cache("XDG_CACHE_HOME", (tmp / "cache").string()) {}
    ScopedEnv home, dataDir, data, config, state, cache;
};

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(UserDirs, OneFolderHoldsEveryKind) {
    TempDir tmp;
    XdgHome xdg(tmp);
    struct Case {
        std::string commandLine;
        std::optional<std::string> env;
        fs::path expected;
    };
    for (const Case& c : {Case{(tmp / "cli").string(), (tmp / "env").string(), tmp / "cli"},
                          Case{"", (tmp / "env").string(), tmp / "env"}}) {
        ScopedEnv env("POWERSPIRE_DATA_DIR", c.env);
        const ps::UserDirsResult result = ps::ResolveUserDirs(c.commandLine, kFiles);
        ASSERT_TRUE(result) << result.error;
        for (FileKind kind : {FileKind::Config, FileKind::Data, FileKind::State, FileKind::Cache})
            EXPECT_EQ(result.dirs.Of(kind), c.expected);
        EXPECT_EQ(result.dirs.Folders(), std::vector<fs::path>{c.expected});
        EXPECT_TRUE(fs::is_directory(c.expected)) << "created when missing";
    }
}

TEST(UserDirs, EachKindInItsBaseDirectoryOrBelowHome) {
    TempDir tmp;
    XdgHome xdg(tmp);
    ps::UserDirsResult result = ps::ResolveUserDirs("", kFiles);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.dirs.config, tmp / "config" / "powerspire");
    EXPECT_EQ(result.dirs.data, tmp / "data" / "powerspire");
    EXPECT_EQ(result.dirs.state, tmp / "state" / "powerspire");
    EXPECT_EQ(result.dirs.cache, tmp / "cache" / "powerspire");
    for (const fs::path& folder : result.dirs.Folders()) EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(result.dirs.Folders().size(), 4u);

    // Unset or relative base directories fall back to the home directory's defaults.
    ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");
    ScopedEnv empty("XDG_STATE_HOME", "");
    ScopedEnv unset("XDG_CACHE_HOME", std::nullopt);
    result = ps::ResolveUserDirs("", kFiles);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.dirs.config, tmp / "home/.config/powerspire");
    EXPECT_EQ(result.dirs.state, tmp / "home/.local/state/powerspire");
    EXPECT_EQ(result.dirs.cache, tmp / "home/.cache/powerspire");
    ScopedEnv unsetData("XDG_DATA_HOME", std::nullopt);
    result = ps::ResolveUserDirs("", kFiles);
    EXPECT_EQ(result.dirs.data, tmp / "home/.local/share/powerspire");
}

TEST(UserDirs, AnEarlierDataFolderKeepsWhatItHolds) {
    TempDir tmp;
    XdgHome xdg(tmp);
    const fs::path data = tmp / "data" / "powerspire";
    Touch(data / "settings.json");
    Touch(data / "powerspire.log");
    ps::UserDirsResult result = ps::ResolveUserDirs("", kFiles);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.dirs.config, data) << "its settings are read where they are";
    EXPECT_EQ(result.dirs.state, data);
    EXPECT_EQ(result.dirs.cache, tmp / "cache" / "powerspire") << "it held no cache: the new place";
    EXPECT_FALSE(fs::exists(tmp / "config" / "powerspire")) << "no empty folder left for nothing";

    // Settings already in their own place win over the old copy.
    Touch(tmp / "config" / "powerspire" / "settings.json");
    result = ps::ResolveUserDirs("", kFiles);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(result.dirs.config, tmp / "config" / "powerspire");
    EXPECT_EQ(result.dirs.state, data);
}

TEST(UserDirs, AFolderThatCannotBeUsedIsNamed) {
    TempDir tmp;
    XdgHome xdg(tmp);
    Touch(tmp / "plain-file");
    struct Case {
        std::string commandLine;
        std::optional<std::string> env;
        const char* variable;
        std::optional<std::string> value;
        std::vector<std::string> says;
    };
    const std::string plain = (tmp / "plain-file").string();
    const Case cases[] = {
        {plain, std::nullopt, "HOME", (tmp / "home").string(), {"--data-dir", "not a directory"}},
        {plain + "/below", std::nullopt, "HOME", (tmp / "home").string(), {"cannot create"}},
        // /proc takes no new files, not even from root.
        {"", "/proc", "HOME", (tmp / "home").string(), {"POWERSPIRE_DATA_DIR", "/proc is not writable"}},
        {"", std::nullopt, "XDG_CACHE_HOME", plain, {"caches", "XDG_CACHE_HOME", "cannot create"}},
        {"", std::nullopt, "XDG_CONFIG_HOME", "/proc", {"settings", "XDG_CONFIG_HOME"}},
    };
    for (const Case& c : cases) {
        ScopedEnv env("POWERSPIRE_DATA_DIR", c.env);
        ScopedEnv variable(c.variable, c.value);
        const ps::UserDirsResult result = ps::ResolveUserDirs(c.commandLine, kFiles);
        ASSERT_FALSE(result) << c.variable;
        for (const std::string& part : c.says)
            EXPECT_NE(result.error.find(part), std::string::npos) << result.error;
    }
}

TEST(UserDirs, ExistingFilesAreTheGamesOnly) {
    TempDir tmp;
    XdgHome xdg(tmp);
    const ps::UserDirsResult result = ps::ResolveUserDirs("", kFiles);
    ASSERT_TRUE(result) << result.error;
    const ps::UserDirs& dirs = result.dirs;
    for (const fs::path& file :
         {dirs.config / "settings.json", dirs.config / "settings.json.broken-20260314-092653",
          dirs.data / "preferences.db", dirs.data / "preferences.db-wal",
          dirs.data / "PlayerData.unreadable.20260314-092653", dirs.state / "powerspire.log",
          dirs.state / "powerspire.2.log", dirs.cache / "audio_clips.cache"})
        Touch(file);
    // Not the game's, or not in the folder of its kind.
    for (const fs::path& file : {dirs.config / "notes.txt", dirs.data / "settings.json",
                                 dirs.cache / "powerspire.log", dirs.state / ".hidden.log"})
        Touch(file);
    EXPECT_EQ(dirs.ExistingFiles(),
              (std::vector<fs::path>{dirs.cache / "audio_clips.cache", dirs.config / "settings.json",
                                     dirs.config / "settings.json.broken-20260314-092653",
                                     dirs.data / "PlayerData.unreadable.20260314-092653",
                                     dirs.data / "preferences.db", dirs.data / "preferences.db-wal",
                                     dirs.state / "powerspire.2.log", dirs.state / "powerspire.log"}));

    // With --data-dir every kind shares one folder, which may hold anything else too.
    const ps::UserDirs one(tmp / "one", kFiles);
    Touch(tmp / "one" / "settings.json");
    Touch(tmp / "one" / "holiday.jpg");
    EXPECT_EQ(one.ExistingFiles(), std::vector<fs::path>{tmp / "one" / "settings.json"});
}

}  // namespace
