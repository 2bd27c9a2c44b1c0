#pragma once
// Folders and files the game keeps: a writable folder, files kept aside, atomic writes, the read-only
// assets. Where each kind of per-user file lives is in user_dirs.h.
#include <filesystem>
#include <string>
#include <string_view>

namespace ps {

/// A directory, or the reason it cannot be used. Exactly one of the two is set.
struct DirectoryResult {
    std::filesystem::path path;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

/// Creates `dir` (and its parents) when missing and checks that a file can be written in it.
DirectoryResult PrepareWritableDir(const std::filesystem::path& dir);

/// Renames `file` to "<file>.<label>-<KeptAsideStamp>" (plus "-2", "-3"... when taken) in the same
/// folder. Returns the new path, or the reason in `error`. Main thread only (it reads the local clock).
DirectoryResult MoveAside(const std::filesystem::path& file, std::string_view label);

/// How far a write is made to last: through a power cut (synced to the disk), or only through a crash of
/// the program (for files that can be rebuilt, such as caches).
enum class Durability { Synced, Rebuildable };

/// Replaces `file` with `text` through a temporary file, an fsync and a rename, so a crash leaves the
/// old or the new content; Rebuildable skips the fsyncs. The file gets `mode` less the umask. Returns
/// the reason on failure, else empty.
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view text,
                                unsigned mode = 0644, Durability durability = Durability::Synced);

/// The assets directory: $POWERSPIRE_ASSETS_DIR when set, else share/powerspire above the program
/// (installed: <prefix>/share/powerspire; built: the build folder's link to the source assets), else
/// `assets` beside the program. Not checked for existence.
std::filesystem::path ResolveAssetsDir();

}  // namespace ps
