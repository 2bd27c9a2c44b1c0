#include "platform/log/console_sink.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace ps::log {

std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink() {
    return std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
}

}  // namespace ps::log
