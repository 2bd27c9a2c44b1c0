// The page decides what reaches the browser's console (Module.onLogLine): by default warnings and
// errors only, each at its own level. Without the page's hook, warnings and errors go straight there.
#include "platform/log/console_sink.h"

#include <emscripten/emscripten.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

// level: 0 debug, 1 information, 2 warning, 3 error.
EM_JS(void, ps_web_log_line, (int level, const char* text, int length), {
    var line = UTF8ToString(text, length);
    if (Module.onLogLine) {
        Module.onLogLine(level, line);
    } else if (level >= 3) {
        console.error(line);
    } else if (level == 2) {
        console.warn(line);
    }
});

namespace ps::log {

namespace {

class PageConsoleSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        const int level = msg.level >= spdlog::level::err    ? 3
                          : msg.level == spdlog::level::warn ? 2
                          : msg.level == spdlog::level::info ? 1
                                                             : 0;
        ps_web_log_line(level, msg.payload.data(), static_cast<int>(msg.payload.size()));
    }
    void flush_() override {}
};

}  // namespace

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<PageConsoleSink>();
}

}  // namespace ps::log
