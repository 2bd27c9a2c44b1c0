#pragma once
// The events not yet taken by the collector: the event log itself, read from an upload cursor on.
// The cursor (a small file beside the log) names the log file it points into by the hash of that
// file's first line, and the byte offset after the last event the collector took; it is written
// (replaced whole) after every batch the collector took, so a restart or a kill sends nothing twice
// and loses nothing. The queue is as large as the log keeps: once the log has moved a file aside
// twice, the unsent events of the file that went are counted as dropped.
//
// Lines that are not events of this build (no "event_id": older lines, a fragment a crash left)
// are passed over. Not thread-safe: one thread (the uploader's) uses it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ps {

class EventQueue {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr const char* kCursorFileName = "events.cursor";
    static constexpr std::size_t kMaxLineBytes = std::size_t{64} * 1024;

    /// `logFile` is the event log's file ("<file>.1" its older one).
    EventQueue(std::filesystem::path logFile, std::filesystem::path cursorFile);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    /// Finds the cursor's place; without a cursor (or when its file is gone) the oldest line kept.
    /// Returns a warning to log, or empty.
    std::string Open();

    /// Reads the complete lines written since the last call into the batch, up to `maxEvents`
    /// events in it; follows the log to its next file once the batch's file has been moved aside and
    /// read to its end. Returns how many events it added.
    int ReadMore(int maxEvents);

    /// The batch: its event lines, each ended by a newline.
    const std::string& BatchText() const { return batch; }
    int BatchEvents() const { return batchEvents; }
    /// When the batch's first event was read.
    Clock::time_point BatchSince() const { return batchSince; }
    /// Read lines that are not events moved the read position: the cursor can move without a send.
    bool HasSkippedOnly() const { return batchEvents == 0 && readOffset != ackOffset; }

    /// The collector took the batch (and heard of `reportedDrops` dropped events with it): the
    /// cursor moves past it and is written. Returns the reason when the cursor file cannot be
    /// written (the batch may then be sent again after a restart).
    std::string Acknowledge(int64_t reportedDrops = 0);

    /// Events dropped unsent because the log let them go, since the collector last heard of it,
    /// and in all (both kept in the cursor file).
    int64_t DroppedUnreported() const { return droppedUnreported; }
    int64_t DroppedTotal() const { return droppedTotal; }
    /// A warning about dropped events found since the last call, or empty.
    std::string TakeDropWarning();

    /// Lets go of everything queued (the player deleted their data): closes the log, removes the
    /// cursor file and starts again from nothing; the next ReadMore reads the log from its start.
    /// Returns what could not be removed, or empty.
    std::string Forget();

  private:
    // Whether the open file is still the log's current file, its older one, or neither (gone).
    enum class Place { Current, Older, Gone };
    bool OpenFile(const std::filesystem::path& path, uint64_t offset);
    void CloseFile();
    Place WhereIsOpenFile() const;
    void MoveToNextFile(Place place);
    // Reads what follows readOffset into pending bytes; false at the file's end.
    bool ReadChunk();
    // Takes complete lines from the pending bytes into the batch.
    void TakeLines(int maxEvents);
    int64_t CountLinesToEnd();
    std::string TagOfOpenFile();
    bool WriteCursor(std::string& error);

    std::filesystem::path logFile, olderFile, cursorFile;
    int fd = -1;
    std::string fileTag;            // hash of the open file's first line; empty until it has one
    uint64_t ackOffset = 0;         // after the last line the collector took (or passed over)
    uint64_t readOffset = 0;        // after the last line taken into the batch
    uint64_t fileOffset = 0;        // how far the file has been read into `pending`
    std::string pending;            // bytes read past readOffset, not yet a whole line
    bool skippingLongLine = false;  // the bytes up to the next line end belong to an overlong line
    bool fileFinished = false;      // the open file will not grow and its rest is in the batch
    std::string batch;
    int batchEvents = 0;
    Clock::time_point batchSince{};
    int64_t droppedUnreported = 0, droppedTotal = 0, droppedWarned = 0;
    std::string cursorText;  // kept so writing it does not allocate each time
};

}  // namespace ps
