#include "platform/sdk/event_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <variant>

#include "platform/json/json_record.h"
#include "platform/log/log.h"
#include "platform/sdk/event_lines.h"
#include "support/temp_dir.h"

using namespace ps;

using ps::EventLog;
using ps::EventParam;
namespace fs = std::filesystem;

namespace {

// Counts from the Unix epoch, so a negative number gives a time before 1970.
std::chrono::system_clock::time_point At(int64_t unixMillis) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(unixMillis));
}

}  // namespace

TEST(EventLogTest, LineHoldsTimeServiceNameAndTypedParamsInOrder) {
    const std::string line =
        EventLog::FormatLine(At(1767225600005), "firebase", "fb_session_result",
                             {EventParam::String("b_text", "x\"y"), EventParam::Long("a_count", -3),
                              EventParam::Double("c_secs", 2.5)});
    // The time is 5 ms into 2026, so the fraction must be padded to .005. The parameters stay in
    // the order b, a, c in which they were given, not sorted by name.
    EXPECT_EQ(
        line,
        R"({"time":"2026-01-01T00:00:00.005Z","service":"firebase","name":"fb_session_result","params":{)"
        R"("b_text":{"type":"string","value":"x\"y"},"a_count":{"type":"long","value":-3},)"
        R"("c_secs":{"type":"double","value":2.5}}})");
    // Six milliseconds earlier, the same clock is still in the old year.
    EXPECT_EQ(EventLog::FormatTime(At(1767225599999)), "2025-12-31T23:59:59.999Z");
}

// The line as the library builds it from the same values: the bytes the readers of the file know.
std::string LibraryLine(std::chrono::system_clock::time_point time, std::string_view service,
                        std::string_view name, const std::vector<EventParam>& params) {
    json::Json line = json::Json::object();
    line["time"] = EventLog::FormatTime(time);
    line["service"] = std::string(service);
    line["name"] = std::string(name);
    // The loop fills params through this reference into line, so line must gain no further members
    // while it is in use.
    json::Json& members = line["params"] = json::Json::object();
    for (const EventParam& p : params) {
        json::Json entry = json::Json::object();
        entry["type"] = std::string(ps::EventParamTypeName(p.Type()));
        std::visit(
            [&](const auto& v) {
                // The branch is picked at compile time for each type the value can hold: a text
                // view is copied into a string, a number goes in as it is.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                    entry["value"] = std::string(v);
                else
                    entry["value"] = v;
            },
            p.value);
        // Assigning by name lets a repeated parameter replace the earlier value without moving it.
        // With id 3, mode2 -1, id 4 the result is id 4 followed by mode2, and FormatLine has to
        // give the same.
        members[std::string(p.name)] = std::move(entry);
    }
    return json::Dump(line);
}

TEST(EventLogTest, LineBytesAreTheLibrarysForAnyParams) {
    // The second case repeats names. The third holds values that are hard to spell: control
    // characters, bytes that are not UTF-8, a NaN, which JSON has no number for, and the ends of
    // the number ranges.
    const std::vector<std::vector<EventParam>> cases = {
        {},
        {EventParam::String("mode", "Main"), EventParam::String("mode", "Challenge"),
         EventParam::Long("id", 3), EventParam::Long("mode2", -1), EventParam::Long("id", 4)},
        {EventParam::String("text", "tab\t \"q\" \\ \x01 \u00e9 \xff\xfe"),
         EventParam::Double("nan", std::nan("")), EventParam::Double("tiny", 5e-324),
         EventParam::Double("whole", 30.0), EventParam::Long("min", std::numeric_limits<int64_t>::min())},
    };
    // Each case runs at the epoch, after it and before it. The quote in the service and the line
    // break in the name show that those two are escaped as well.
    for (const auto& params : cases)
        for (const int64_t ms : {int64_t{0}, int64_t{1767225600005}, int64_t{-1500}})
            EXPECT_EQ(EventLog::FormatLine(At(ms), "fire\"base", "n\nme", params),
                      LibraryLine(At(ms), "fire\"base", "n\nme", params));
}

TEST(EventLogTest, AppendsAcrossRunsAndLogsEachEventAtDebugLevel) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    ps::log::Capture capture;
    {
        // The scope closes the first log before the second opens the same file, as two runs would.
        EventLog log(file);
        log.Write("appsflyer", "af_ad_prompt", {EventParam::String("af_ad_placement", "spin")});
    }
    EventLog again(file);
    again.Write("firebase", "fb_ad_prompt", {});

    const auto lines = ps::test::ReadEventLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "af_ad_prompt");
    EXPECT_EQ(lines[1]["service"], "firebase");
    EXPECT_EQ(lines[1]["params"], nlohmann::ordered_json::object());
    EXPECT_EQ(capture.Count(ps::log::Level::Debug, "af_ad_placement"), 1);
}

TEST(EventLogTest, MovesTheFileAsideOnceItWouldPassTheLimit) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    const fs::path older = dir / "events.jsonl.1";
    // Every line has the same length: the same time, name length and identity; ids are 32 digits.
    std::string line = EventLog::FormatLine(At(0), "firebase", "e1", {});
    EventLog::AppendIdentity(line, std::string(32, '0'), {});
    EventLog log(file, /*rotateBytes=*/2 * (line.size() + 1), [] { return At(0); });

    log.Write("firebase", "e1", {});
    log.Write("firebase", "e2", {});  // exactly at the limit: still the same file
    EXPECT_FALSE(fs::exists(older));
    log.Write("firebase", "e3", {});
    log.Write("firebase", "e4", {});
    log.Write("firebase", "e5", {});  // the second rotation replaces the first .1

    const auto current = ps::test::ReadEventLines(file);
    const auto previous = ps::test::ReadEventLines(older);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0]["name"], "e5");
    ASSERT_EQ(previous.size(), 2u);
    EXPECT_EQ(previous[0]["name"], "e3");
    EXPECT_EQ(log.LinesWritten(), 5);
}

TEST(EventLogTest, EveryLineCarriesANewEventIdAndWhoWroteIt) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    EventLog log(file, EventLog::kDefaultRotateBytes, {}, {"install-7", "session-3", "1.2.3"});
    for (int i = 0; i < 3; ++i) log.Write("firebase", "fb_x", {EventParam::Long("n", i)});
    const auto lines = ps::test::ReadEventLines(file);
    ASSERT_EQ(lines.size(), 3u);
    std::set<std::string> ids;
    for (const auto& line : lines) {
        std::vector<std::string> keys;
        for (auto it = line.begin(); it != line.end(); ++it) keys.push_back(it.key());
        EXPECT_EQ(keys, (std::vector<std::string>{"time", "service", "name", "params", "event_id",
                                                  "install_id", "session_id", "app_version"}))
            << "the design's members first, as they always were";
        const std::string id = line["event_id"];
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        ids.insert(id);
        EXPECT_EQ(line["install_id"], "install-7");
        EXPECT_EQ(line["session_id"], "session-3");
        EXPECT_EQ(line["app_version"], "1.2.3");
    }
    EXPECT_EQ(ids.size(), 3u);
}

TEST(EventLogTest, SwitchedOffItWritesNothing) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    EventLog log(file);
    int heard = 0;
    log.SetWriteListener([&] { ++heard; });
    log.SetEnabled(false);
    log.Write("firebase", "fb_before_consent", {});
    EXPECT_FALSE(fs::exists(file));
    log.SetEnabled(true);
    log.Write("firebase", "fb_after_consent", {});
    const auto lines = ps::test::ReadEventLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "fb_after_consent");
    EXPECT_EQ(heard, 1);
}

TEST(EventLogTest, TheInstallIdIsKeptAcrossStartsAndTheSessionIdIsNewEachTime) {
    ps::test::TempDir dir;
    const fs::path kept = dir / "install_id";
    const ps::EventIdentity first = ps::StartEventIdentity(kept, "0.1.0");
    const ps::EventIdentity second = ps::StartEventIdentity(kept, "0.1.0");
    EXPECT_EQ(first.installId.size(), 32u);
    EXPECT_EQ(first.installId, second.installId);
    EXPECT_NE(first.sessionId, second.sessionId);
    EXPECT_EQ(second.appVersion, "0.1.0");

    std::ofstream(kept) << "not an id";  // damaged: replaced by a new one, kept from then on
    ps::log::Capture capture;
    const ps::EventIdentity third = ps::StartEventIdentity(kept, "0.1.0");
    EXPECT_NE(third.installId, first.installId);
    EXPECT_EQ(ps::StartEventIdentity(kept, "0.1.0").installId, third.installId);
    EXPECT_TRUE(capture.Contains("holds no install id"));

    const fs::path fifo = dir / "fifo_id";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ps::StartEventIdentity(fifo, "0.1.0").installId.size(), 32u);
    EXPECT_TRUE(fs::is_fifo(fifo)) << "a FIFO is left alone";
}

TEST(EventLogTest, UnwritableFileWarnsOnceAndGoesOn) {
    ps::test::TempDir dir;
    fs::create_directory(dir / "taken");  // a directory where the file should be
    EventLog log(dir / "taken");
    // Capturing starts after the log is built, so the single warning counted below comes from the
    // writes.
    ps::log::Capture capture;
    EXPECT_NO_THROW(log.Write("firebase", "fb_a", {}));
    EXPECT_NO_THROW(log.Write("firebase", "fb_b", {}));
    EXPECT_EQ(capture.Count(ps::log::Level::Warning, "Event log: cannot write"), 1);
    EXPECT_EQ(capture.Count(ps::log::Level::Debug, "fb_b"), 1);  // still logged
    EXPECT_EQ(log.LinesWritten(), 0);
}

TEST(EventLogTest, AFragmentLeftByACrashIsEndedBeforeTheNextEvent) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    // One whole line with its line break, then the start of another without one.
    std::ofstream(file, std::ios::binary)
        << R"({"time":"2026-01-01T00:00:00.000Z","service":"firebase","name":"a"})"
        << "\n{\"time\":\"2026-01-01T00:";
    EventLog log(file);
    log.Write("firebase", "fb_next", {});
    // ReadEventLines would throw on the fragment, so the lines are counted here and only the last
    // is parsed. Without a line break before it, the new event would be joined to the fragment and
    // there would be two lines.
    std::ifstream in(file, std::ios::binary);
    std::string line, last;
    int lines = 0;
    while (std::getline(in, line)) last = line, ++lines;
    EXPECT_EQ(lines, 3) << "the fragment keeps its own line";
    EXPECT_EQ(nlohmann::json::parse(last)["name"], "fb_next");
}

TEST(EventLogTest, AFifoIsNeverOpened) {
    ps::test::TempDir dir;
    const fs::path file = dir / EventLog::kFileName;
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    ps::log::Capture capture;
    EventLog log(file);
    log.Write("firebase", "fb_x", {});  // opening the FIFO for writing would block until a reader comes
    EXPECT_TRUE(capture.Contains("is a FIFO, not a regular file"));
}
