// The upload queue read from the event log: batches from the cursor on, the cursor kept across
// starts, the log's rotation followed, and unsent events the log let go counted.
#include "platform/sdk/event_queue.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

#include "platform/sdk/event_log.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using ps::EventLog;
using ps::EventParam;
using ps::EventQueue;

namespace {

// The "n" parameter of every event line of a batch, in order.
std::vector<int64_t> Numbers(const std::string& batch) {
    std::vector<int64_t> numbers;
    size_t start = 0;
    for (size_t end; (end = batch.find('\n', start)) != std::string::npos; start = end + 1)
        numbers.push_back(nlohmann::json::parse(batch.substr(start, end - start))["params"]["n"]["value"]);
    return numbers;
}

std::vector<int64_t> Range(int64_t from, int64_t to) {
    std::vector<int64_t> out;
    for (int64_t i = from; i < to; ++i) out.push_back(i);
    return out;
}

class EventQueueTest : public ::testing::Test {
  protected:
    void Write(EventLog& log, int64_t from, int64_t to) {
        for (int64_t i = from; i < to; ++i) log.Write("firebase", "fb_test", {EventParam::Long("n", i)});
    }
    fs::path File() const { return dir / EventLog::kFileName; }
    fs::path Cursor() const { return dir / EventQueue::kCursorFileName; }

    ps::test::TempDir dir;
};

TEST_F(EventQueueTest, BatchesFollowTheCursorAcrossStarts) {
    EventLog log(File());
    std::ofstream(File()) << R"({"time":"2025-01-01T00:00:00.000Z","service":"firebase","name":"old"})"
                          << "\n";
    Write(log, 0, 250);
    {
        EventQueue queue(File(), Cursor());
        EXPECT_EQ(queue.Open(), "");
        EXPECT_EQ(queue.ReadMore(100), 100);
        EXPECT_EQ(Numbers(queue.BatchText()), Range(0, 100)) << "a line of an older build is passed over";
        EXPECT_EQ(queue.ReadMore(100), 0) << "a batch holds at most what it was asked for";
        EXPECT_EQ(queue.Acknowledge(), "");
        EXPECT_EQ(queue.ReadMore(100), 100);
        EXPECT_EQ(Numbers(queue.BatchText()), Range(100, 200));
        // Not acknowledged: the next start sends these again.
    }
    EventQueue again(File(), Cursor());
    EXPECT_EQ(again.Open(), "");
    EXPECT_EQ(again.ReadMore(100), 100);
    EXPECT_EQ(Numbers(again.BatchText()), Range(100, 200));
    again.Acknowledge();
    EXPECT_EQ(again.ReadMore(100), 50);
    Write(log, 250, 260);
    EXPECT_EQ(again.ReadMore(100), 10) << "what the game writes meanwhile joins the batch";
    EXPECT_EQ(Numbers(again.BatchText()), Range(200, 260));
}

TEST_F(EventQueueTest, AHalfWrittenLineWaitsForItsEnd) {
    EventLog log(File());
    Write(log, 0, 1);
    const std::string next = [] {
        std::string line = EventLog::FormatLine({}, "firebase", "fb_test", {EventParam::Long("n", 1)});
        EventLog::AppendIdentity(line, "id-1", {});
        return line;
    }();
    std::ofstream(File(), std::ios::app) << next.substr(0, 30);
    EventQueue queue(File(), Cursor());
    queue.Open();
    EXPECT_EQ(queue.ReadMore(100), 1);
    std::ofstream(File(), std::ios::app) << next.substr(30) << "\n";
    EXPECT_EQ(queue.ReadMore(100), 1);
    EXPECT_EQ(Numbers(queue.BatchText()), Range(0, 2));
}

// The log moves its file aside at its size: the queue reads on into the next file, and what the log
// let go before it was sent is counted, exactly.
TEST_F(EventQueueTest, TheLogsRotationIsFollowedAndWhatItLetGoIsCounted) {
    std::string line = EventLog::FormatLine({}, "firebase", "fb_test", {EventParam::Long("n", 0)});
    EventLog::AppendIdentity(line, std::string(32, '0'), {});
    // Ten lines a file (all lines of one- and two-digit numbers fit; the byte count is what counts).
    EventLog log(File(), 10 * (line.size() + 2), [] { return std::chrono::system_clock::time_point{}; });
    Write(log, 0, 25);  // files: .1 holds 10..19, the current 20..24; 0..9 are gone unsent
    EventQueue queue(File(), Cursor());
    queue.Open();
    EXPECT_EQ(queue.ReadMore(100), 10);
    EXPECT_EQ(Numbers(queue.BatchText()), Range(10, 20)) << "the oldest file kept comes first";
    queue.Acknowledge();
    EXPECT_EQ(queue.ReadMore(4), 4);
    EXPECT_EQ(Numbers(queue.BatchText()), Range(20, 24));
    queue.Acknowledge();

    // The collector is away while two more files fill: the cursor's file goes, unsent.
    EXPECT_EQ(queue.ReadMore(3), 1);  // 24
    Write(log, 25, 50);               // .1: 30..39, current 40..49; 25..29 lost with the file
    EXPECT_EQ(queue.ReadMore(3), 0);  // what the batch holds still goes out
    EXPECT_EQ(queue.DroppedTotal(), 5) << "25 to 29 were never sent";
    EXPECT_NE(queue.TakeDropWarning().find("5 events were dropped unsent"), std::string::npos);
    EXPECT_EQ(queue.TakeDropWarning(), "") << "told once";
    EXPECT_EQ(Numbers(queue.BatchText()), Range(24, 25));
    queue.Acknowledge(queue.DroppedUnreported());
    EXPECT_EQ(queue.DroppedUnreported(), 0);
    EXPECT_EQ(queue.ReadMore(100), 10);
    EXPECT_EQ(Numbers(queue.BatchText()), Range(30, 40));
    queue.Acknowledge();

    // A restart finds its place again, in whichever file the cursor points into.
    EventQueue again(File(), Cursor());
    EXPECT_EQ(again.Open(), "");
    EXPECT_EQ(again.ReadMore(100), 10);
    EXPECT_EQ(Numbers(again.BatchText()), Range(40, 50));
    EXPECT_EQ(again.DroppedTotal(), 5);
}

TEST_F(EventQueueTest, ABrokenCursorSendsFromTheOldestEventKept) {
    EventLog log(File());
    Write(log, 0, 5);
    std::ofstream(Cursor()) << "{\"file\": 12";
    EventQueue queue(File(), Cursor());
    EXPECT_NE(queue.Open().find("cannot be read"), std::string::npos);
    EXPECT_EQ(queue.ReadMore(100), 5);
}

}  // namespace
