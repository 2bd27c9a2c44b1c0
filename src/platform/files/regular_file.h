#pragma once
// Reading and opening files the game keeps: only regular files, never a FIFO or a device, and never
// more than a caller's size limit.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace ps {

/// Why `file` is not usable as a plain file (a FIFO, a device, a directory, ...); empty when it is a
/// regular file (links followed) or does not exist.
std::string NotRegularFileReason(const std::filesystem::path& file);

/// The outcome of ReadRegularFile: `missing` when there is no such file, else `error` or the text.
struct FileText {
    bool missing = false;
    std::string text;
    std::string error;  // empty on success
    explicit operator bool() const { return !missing && error.empty(); }
};

/// Reads a whole regular file of at most `maxBytes`. Opened without blocking, so a FIFO or a device
/// fails at once. `stop` (when given) is asked between chunks; true ends the read with "cancelled".
FileText ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                         const std::function<bool()>& stop = {});

/// "4 MiB", "512 KiB", "100 bytes": a size limit for messages.
std::string SizeText(std::size_t bytes);

}  // namespace ps
