#pragma once
// Where the log's console lines go: standard error on a desktop, the page's console in a browser.
#include <memory>

#include <spdlog/sinks/sink.h>

namespace ps::log {

/// The sink of the log's console lines.
std::shared_ptr<spdlog::sinks::sink> MakeConsoleSink();

}  // namespace ps::log
