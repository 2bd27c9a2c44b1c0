#include "platform/files/user_dirs.h"

#include <fnmatch.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "platform/files/data_dir.h"

namespace ps {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolderName = "powerspire";

std::string EnvText(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeDirectory() {
    std::string home = EnvText("HOME");
    if (!home.empty()) return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// An XDG base directory and its default below the home directory.
struct BaseDir {
    FileKind kind;
    const char* variable;
    const char* belowHome;
};
constexpr BaseDir kBaseDirs[] = {
    {FileKind::Data, "XDG_DATA_HOME", ".local/share"},
    {FileKind::Config, "XDG_CONFIG_HOME", ".config"},
    {FileKind::State, "XDG_STATE_HOME", ".local/state"},
    {FileKind::Cache, "XDG_CACHE_HOME", ".cache"},
};

bool HoldsAny(const fs::path& folder, FileKind kind, std::span<const UserFile> files) {
    std::error_code ec;
    return std::any_of(files.begin(), files.end(), [&](const UserFile& file) {
        return file.kind == kind && !file.name.empty() &&
               fs::exists(fs::symlink_status(folder / file.name, ec));
    });
}

}  // namespace

fs::path UserDirs::*UserDirs::Member(FileKind kind) {
    switch (kind) {
        case FileKind::Config:
            return &UserDirs::config;
        case FileKind::State:
            return &UserDirs::state;
        case FileKind::Cache:
            return &UserDirs::cache;
        case FileKind::Data:
            break;
    }
    return &UserDirs::data;
}

std::vector<fs::path> UserDirs::Folders() const {
    std::vector<fs::path> folders;
    for (const fs::path* folder : {&data, &config, &state, &cache})
        if (std::find(folders.begin(), folders.end(), *folder) == folders.end()) folders.push_back(*folder);
    return folders;
}

std::vector<fs::path> UserDirs::ExistingFiles() const {
    std::vector<fs::path> found;
    for (const fs::path& folder : Folders()) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            const bool kept = std::any_of(files.begin(), files.end(), [&](const UserFile& file) {
                if (Of(file.kind) != folder) return false;
                if (name == file.name) return true;
                return !file.copies.empty() &&
                       ::fnmatch(std::string(file.copies).c_str(), name.c_str(), FNM_PERIOD) == 0;
            });
            if (kept) found.push_back(it->path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

UserDirsResult ResolveUserDirs(std::string_view oneFolder, std::span<const UserFile> files) {
    std::string source;
    fs::path folder;
    if (!oneFolder.empty()) {
        folder = fs::path(std::string(oneFolder));
        source = "--data-dir";
    } else if (std::string env = EnvText("POWERSPIRE_DATA_DIR"); !env.empty()) {
        folder = env;
        source = "POWERSPIRE_DATA_DIR";
    }
    if (!folder.empty()) {
        DirectoryResult prepared = PrepareWritableDir(folder);
        if (!prepared) return {{}, "Cannot use the data directory (from " + source + "): " + prepared.error};
        return {UserDirs(prepared.path, files), {}};
    }

    const std::string home = HomeDirectory();
    UserDirs dirs;
    dirs.files = files;
    for (const BaseDir& base : kBaseDirs) {
        fs::path dir;
        if (std::string xdg = EnvText(base.variable); !xdg.empty() && fs::path(xdg).is_absolute()) {
            dir = fs::path(xdg) / kFolderName;
            source = base.variable;
        } else if (!home.empty()) {
            dir = fs::path(home) / base.belowHome / kFolderName;
            source = "the home directory";
        } else {
            return {{},
                    "Cannot find where to keep the game's files: no home directory is known; "
                    "set POWERSPIRE_DATA_DIR or pass --data-dir DIR"};
        }
        // An earlier version kept this kind in the data folder: leave it there.
        if (base.kind != FileKind::Data && !HoldsAny(dir, base.kind, files) &&
            HoldsAny(dirs.data, base.kind, files)) {
            dir = dirs.data;
            source = "the data directory, where an earlier version kept it";
        }
        DirectoryResult prepared = PrepareWritableDir(dir);
        if (!prepared)
            return {{},
                    "Cannot use the folder for the game's " +
                        std::string(base.kind == FileKind::Data     ? "saves"
                                    : base.kind == FileKind::Config ? "settings"
                                    : base.kind == FileKind::State  ? "logs"
                                                                    : "caches") +
                        " (from " + source + "): " + prepared.error};
        dirs.Of(base.kind) = prepared.path;
    }
    return {dirs, {}};
}

}  // namespace ps
