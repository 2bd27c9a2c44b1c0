#pragma once
// Where the game keeps each kind of its per-user files: the XDG base directories, or one folder.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

/// The kinds of per-user file, each in a folder of its own.
enum class FileKind {
    Config,  ///< settings a player or tester sets: $XDG_CONFIG_HOME/powerspire
    Data,    ///< saves and what must not be lost (the preference store, events still to send): $XDG_DATA_HOME
    State,   ///< logs: $XDG_STATE_HOME/powerspire
    Cache,   ///< what is made again when it is gone: $XDG_CACHE_HOME/powerspire
};

/// A file the game keeps, by kind and name, and the copies of it that sit beside it (rotated logs,
/// files kept aside, a database's journal) as an fnmatch(3) pattern. An entry may name copies only.
struct UserFile {
    FileKind kind;
    std::string_view name;
    std::string_view copies = {};
};

/// The folder of each kind of file, and the files the game keeps there.
struct UserDirs {
    std::filesystem::path config, data, state, cache;
    std::span<const UserFile> files;  // a static table

    UserDirs() = default;
    /// Every kind in `folder` (--data-dir, the browser, tests and tools).
    explicit UserDirs(const std::filesystem::path& folder, std::span<const UserFile> kept = {})
        : config(folder), data(folder), state(folder), cache(folder), files(kept) {}

    const std::filesystem::path& Of(FileKind kind) const { return this->*Member(kind); }
    std::filesystem::path& Of(FileKind kind) { return this->*Member(kind); }
    /// Where `file` lives.
    std::filesystem::path PathOf(const UserFile& file) const { return Of(file.kind) / file.name; }
    /// The distinct folders, data first: one when everything is in one folder.
    std::vector<std::filesystem::path> Folders() const;
    /// Every file of `files` and every copy of one that is there now, in its kind's folder, sorted.
    /// Nothing else: a folder given with --data-dir may hold files that are not the game's.
    std::vector<std::filesystem::path> ExistingFiles() const;

  private:
    static std::filesystem::path UserDirs::*Member(FileKind kind);
};

/// UserDirs, or the reason they cannot be used. Exactly one of the two is set.
struct UserDirsResult {
    UserDirs dirs;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

/// Every kind in one folder when `oneFolder` (the --data-dir value) is not empty, else in
/// $POWERSPIRE_DATA_DIR when that is set. Otherwise each kind in its XDG base directory plus
/// "powerspire" ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_STATE_HOME, $XDG_CACHE_HOME, absolute paths
/// only; else ~/.config, ~/.local/share, ~/.local/state, ~/.cache), except that a kind stays in the
/// data folder while the data folder holds one of its `files` (by name) and its own folder holds
/// none: a data folder made by an earlier version, which kept everything there, is used where it is.
/// Creates the folders and checks that each takes a file; never throws.
UserDirsResult ResolveUserDirs(std::string_view oneFolder, std::span<const UserFile> files);

}  // namespace ps
