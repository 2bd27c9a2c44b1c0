#pragma once
// Game-wide log with three levels (plus debug) on spdlog. Safe from any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ps::log {

enum class Level { Debug, Info, Warning, Error };

void Debug(std::string_view text);
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// An info line of two parts, joined without building a text first.
void Info(std::string_view first, std::string_view second);
/// True when a line of `level` goes anywhere (a sink or a capture): a caller can skip building one.
bool Enabled(Level level);

/// Adds a rotating file sink (1 MiB x 3) at `path`; returns false (and keeps the console) when it cannot.
bool OpenFile(const std::string& path);
/// Lowest level written to the console and file sinks (default Info).
void SetLevel(Level level);

struct Line {
    Level level;
    std::string text;
};

/// Captures every line written while it lives (all levels), for tests. Nesting is not supported.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::vector<Line> Lines() const;
    /// Lines of one level containing `needle`.
    int Count(Level level, std::string_view needle) const;
    bool Contains(std::string_view needle) const;
};

}  // namespace ps::log
