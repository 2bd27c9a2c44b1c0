#include "platform/sdk/event_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files/data_dir.h"
#include "platform/files/persistent_storage.h"
#include "platform/files/regular_file.h"
#include "platform/json/json_record.h"

namespace ps {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} * 1024;
constexpr std::string_view kEventMark = "\"event_id\":\"";

// The cursor file, as it is kept.
struct UploadCursor {
    std::string file;  // hash of the first line of the log file the offset is in
    int64_t offset = 0;
    int64_t dropped = 0;  // dropped unsent, not yet told to the collector
    int64_t dropped_total = 0;
    static constexpr auto Fields() {
        return std::tuple{json::Field{"file", &UploadCursor::file},
                          json::Field{"offset", &UploadCursor::offset},
                          json::Field{"dropped", &UploadCursor::dropped},
                          json::Field{"dropped_total", &UploadCursor::dropped_total}};
    }
};

// FNV-1a, 64 bits, as 16 hex digits: names a log file by its first line.
std::string LineTag(std::string_view line) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : line) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// The tag of the open file `fd`; empty when it has no whole first line yet.
std::string TagOfDescriptor(int fd) {
    std::string first;
    std::array<char, 4096> chunk{};
    for (uint64_t at = 0; first.size() <= EventQueue::kMaxLineBytes;) {
        const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(at));
        if (n <= 0) return {};
        const std::string_view got(chunk.data(), static_cast<size_t>(n));
        const size_t end = got.find('\n');
        first.append(got.substr(0, end));
        if (end != std::string_view::npos) return LineTag(first);
        at += static_cast<uint64_t>(n);
    }
    return {};
}

// The tag of the regular file at `path`; empty when it is missing or has no whole first line yet.
std::string TagOfFile(const std::filesystem::path& path) {
    if (!NotRegularFileReason(path).empty()) return {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    std::string tag = TagOfDescriptor(fd);
    ::close(fd);
    return tag;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

EventQueue::EventQueue(std::filesystem::path logFile_, std::filesystem::path cursorFile_)
    : logFile(std::move(logFile_)), olderFile(logFile.string() + ".1"), cursorFile(std::move(cursorFile_)) {
    batch.reserve(std::size_t{128} * 1024);
    pending.reserve(kChunkBytes * 2);
    cursorText.reserve(256);
}

EventQueue::~EventQueue() {
    CloseFile();
}

std::string EventQueue::Open() {
    UploadCursor cursor;
    bool haveCursor = false;
    std::string warning;
    const FileText kept = ReadRegularFile(cursorFile, 4096);
    if (!kept.missing) {
        try {
            if (!kept) throw json::JsonReadError("", kept.error);
            cursor = json::Read<UploadCursor>(kept.text);
            haveCursor = !cursor.file.empty() && cursor.offset >= 0;
        } catch (const json::JsonReadError& e) {
            warning = "the upload cursor " + cursorFile.filename().string() + " cannot be read (" + e.what() +
                      "); sending from the oldest event kept (the collector keeps each event once)";
        }
        droppedUnreported = std::max<int64_t>(0, cursor.dropped);
        droppedTotal = std::max<int64_t>(0, cursor.dropped_total);
    }
    const std::string olderTag = TagOfFile(olderFile), currentTag = TagOfFile(logFile);
    if (haveCursor && cursor.file == olderTag && OpenFile(olderFile, static_cast<uint64_t>(cursor.offset)))
        return warning;
    if (haveCursor && cursor.file == currentTag && OpenFile(logFile, static_cast<uint64_t>(cursor.offset)))
        return warning;
    if (haveCursor)
        warning =
            "the event log has moved on past the upload cursor (events written while uploads were off "
            "may be lost); sending from the oldest event kept";
    if (!OpenFile(olderFile, 0)) OpenFile(logFile, 0);
    return warning;
}

bool EventQueue::OpenFile(const std::filesystem::path& path, uint64_t offset) {
    CloseFile();
    if (!NotRegularFileReason(path).empty()) return false;
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<uint64_t>(info.st_size) < offset) offset = 0;
    // The offset must follow a line's end; a cursor that does not is read from the file's start.
    if (offset > 0) {
        char before = 0;
        if (::pread(fd, &before, 1, static_cast<off_t>(offset - 1)) != 1 || before != '\n') offset = 0;
    }
    ackOffset = readOffset = fileOffset = offset;
    pending.clear();
    skippingLongLine = false;
    fileFinished = false;
    fileTag = TagOfOpenFile();
    return true;
}

std::string EventQueue::Forget() {
    CloseFile();
    fileTag.clear();
    ackOffset = readOffset = fileOffset = 0;
    pending.clear();
    skippingLongLine = false;
    fileFinished = false;
    batch.clear();
    batchEvents = 0;
    batchSince = {};
    droppedUnreported = droppedTotal = droppedWarned = 0;
    std::error_code ec;
    std::filesystem::remove(cursorFile, ec);
    return ec ? cursorFile.filename().string() + ": " + ec.message() : std::string();
}

void EventQueue::CloseFile() {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

EventQueue::Place EventQueue::WhereIsOpenFile() const {
    struct stat open {
    }, named{};
    if (fd < 0 || ::fstat(fd, &open) != 0) return Place::Gone;
    if (::stat(logFile.c_str(), &named) == 0 && SameFile(open, named)) return Place::Current;
    if (::stat(olderFile.c_str(), &named) == 0 && SameFile(open, named)) return Place::Older;
    return Place::Gone;
}

std::string EventQueue::TagOfOpenFile() {
    return fd >= 0 ? TagOfDescriptor(fd) : std::string();
}

bool EventQueue::ReadChunk() {
    std::array<char, kChunkBytes> chunk;
    for (;;) {
        const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(fileOffset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(chunk.data(), static_cast<size_t>(n));
        fileOffset += static_cast<uint64_t>(n);
        return true;
    }
}

void EventQueue::TakeLines(int maxEvents) {
    size_t start = 0;
    while (batchEvents < maxEvents) {
        const size_t end = pending.find('\n', start);
        if (end == std::string::npos) break;
        const std::string_view line(pending.data() + start, end - start);
        if (skippingLongLine) {
            skippingLongLine = false;  // the rest of a line too long to send
        } else if (line.size() <= kMaxLineBytes && line.find(kEventMark) != std::string_view::npos) {
            if (batchEvents == 0) batchSince = Clock::now();
            batch.append(line);
            batch += '\n';
            ++batchEvents;
        }
        readOffset += end - start + 1;
        start = end + 1;
    }
    pending.erase(0, start);
    if (pending.size() > kMaxLineBytes && pending.find('\n') == std::string::npos) {
        readOffset += pending.size();  // a line longer than any event: passed over to its end
        pending.clear();
        skippingLongLine = true;
    }
}

int64_t EventQueue::CountLinesToEnd() {
    int64_t lines = 0;
    for (char c : pending) lines += c == '\n';
    pending.clear();
    std::array<char, kChunkBytes> chunk;
    for (;;) {
        const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), static_cast<off_t>(fileOffset));
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) lines += chunk[static_cast<size_t>(i)] == '\n';
        fileOffset += static_cast<uint64_t>(n);
    }
    return lines;
}

int EventQueue::ReadMore(int maxEvents) {
    const int before = batchEvents;
    if (fd < 0 && !OpenFile(logFile, 0)) return 0;
    for (;;) {
        TakeLines(maxEvents);
        if (fileFinished) break;
        const Place place = WhereIsOpenFile();
        if (place == Place::Gone) {
            // The log let this file go before it was sent: what is not in the batch yet is dropped.
            const int64_t lost = CountLinesToEnd();
            droppedUnreported += lost;
            droppedTotal += lost;
            fileFinished = true;
            break;
        }
        if (batchEvents >= maxEvents) break;
        if (ReadChunk()) continue;
        if (place == Place::Current) break;  // more comes as the game writes it
        // Moved aside and read to its end: the batch goes first, then the next file is read.
        pending.clear();
        fileFinished = true;
        if (batchEvents > 0 || readOffset != ackOffset) break;
        MoveToNextFile(place);
        if (fd < 0) break;
    }
    return batchEvents - before;
}

void EventQueue::MoveToNextFile(Place place) {
    // After the older file comes the current one; after a file that is gone, the older one.
    if (place == Place::Current) return;
    if (!OpenFile(place == Place::Older ? logFile : olderFile, 0) && place == Place::Gone)
        OpenFile(logFile, 0);
}

std::string EventQueue::Acknowledge(int64_t reportedDrops) {
    ackOffset = readOffset;
    batch.clear();
    batchEvents = 0;
    droppedUnreported = std::max<int64_t>(0, droppedUnreported - reportedDrops);
    std::string error;
    if (fileTag.empty()) fileTag = TagOfOpenFile();
    if (!fileTag.empty()) WriteCursor(error);
    if (fileFinished) MoveToNextFile(WhereIsOpenFile());
    return error;
}

bool EventQueue::WriteCursor(std::string& error) {
    UploadCursor cursor{fileTag, static_cast<int64_t>(ackOffset), droppedUnreported, droppedTotal};
    cursorText = json::Write(cursor);
    error = WriteFileAtomically(cursorFile, cursorText, 0644, Durability::Rebuildable);
    if (error.empty()) NoteStorageWritten();
    return error.empty();
}

std::string EventQueue::TakeDropWarning() {
    if (droppedTotal == droppedWarned) return {};
    const int64_t fresh = droppedTotal - droppedWarned;
    droppedWarned = droppedTotal;
    return std::to_string(fresh) + (fresh == 1 ? " event was" : " events were") +
           " dropped unsent: the collector was out of reach while the event log went past its size (" +
           std::to_string(droppedTotal) + " in all)";
}

}  // namespace ps
