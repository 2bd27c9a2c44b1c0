#include "platform/log/log.h"

#include "platform/files/regular_file.h"
#include "platform/log/console_sink.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace ps::log {
namespace {

std::mutex captureMutex;
std::vector<Line>* captured = nullptr;

spdlog::logger& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("powerspire", MakeConsoleSink());
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return *logger;
}

void Write(Level level, std::string_view text) {
    {
        std::lock_guard lock(captureMutex);
        if (captured) captured->push_back({level, std::string(text)});
    }
    static constexpr spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                        spdlog::level::warn, spdlog::level::err};
    Logger().log(map[static_cast<int>(level)], "{}", text);
}

}  // namespace

void Info(std::string_view first, std::string_view second) {
    {
        std::lock_guard lock(captureMutex);
        if (captured) captured->push_back({Level::Info, std::string(first) + std::string(second)});
    }
    Logger().log(spdlog::level::info, "{}{}", first, second);
}

void Debug(std::string_view t) {
    Write(Level::Debug, t);
}
void Info(std::string_view t) {
    Write(Level::Info, t);
}
void Warning(std::string_view t) {
    Write(Level::Warning, t);
}
void Error(std::string_view t) {
    Write(Level::Error, t);
}

bool Enabled(Level level) {
    {
        std::lock_guard lock(captureMutex);
        if (captured) return true;
    }
    static constexpr spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                        spdlog::level::warn, spdlog::level::err};
    return Logger().should_log(map[static_cast<int>(level)]);
}

bool OpenFile(const std::string& path) {
    // A FIFO or a device would block or swallow the log: only a regular file (or none yet) is opened.
    if (const std::string reason = NotRegularFileReason(path); !reason.empty()) {
        Write(Level::Warning, "Cannot open the log file: " + reason + "; logging to the console only");
        return false;
    }
    try {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1024 * 1024, 3);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
        Logger().sinks().push_back(std::move(sink));
        return true;
    } catch (const spdlog::spdlog_ex& e) {
        Write(Level::Warning, std::string("Cannot open the log file ") + path + ": " + e.what());
        return false;
    }
}

void SetLevel(Level level) {
    static constexpr spdlog::level::level_enum map[] = {spdlog::level::debug, spdlog::level::info,
                                                        spdlog::level::warn, spdlog::level::err};
    Logger().set_level(map[static_cast<int>(level)]);
}

static std::vector<Line> captureStore;

Capture::Capture() {
    std::lock_guard lock(captureMutex);
    captureStore.clear();
    captured = &captureStore;
}

Capture::~Capture() {
    std::lock_guard lock(captureMutex);
    captured = nullptr;
    captureStore.clear();
}

std::vector<Line> Capture::Lines() const {
    std::lock_guard lock(captureMutex);
    return captureStore;
}

int Capture::Count(Level level, std::string_view needle) const {
    std::lock_guard lock(captureMutex);
    int n = 0;
    for (const auto& l : captureStore)
        if (l.level == level && l.text.find(needle) != std::string::npos) ++n;
    return n;
}

bool Capture::Contains(std::string_view needle) const {
    std::lock_guard lock(captureMutex);
    for (const auto& l : captureStore)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace ps::log
