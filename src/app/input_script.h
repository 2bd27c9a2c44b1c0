#pragma once
// Timed pointer events for testers, one per line:
//   2.0 down 270 700      the pointer goes down at (270, 700) at 2.0 s
//   2.1 move 300 650
//   2.3 up 300 650
//   frames 12 0.0166667   run 12 frames of 0.0166667 s each (written by the recorder)
// Times are seconds since start (the unscaled game clock); points are in the 540x960 design space,
// origin top-left. '#' starts a comment. A script with "frames" lines replays those exact frames,
// its events fed before the frame that follows them; one without is played on 1/60 s frames, each
// event fed before the first frame at or after its time.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/math.h"

namespace ps {

/// The design space of script points (the portrait window's default size).
inline constexpr Vector2 kInputDesignSize{540, 960};

enum class PointerAction : uint8_t { Down, Move, Up };

struct PointerStep {
    double time = 0;  ///< seconds since start
    PointerAction action = PointerAction::Down;
    Vector2 point{};  ///< design space
};

struct FrameRun {
    int64_t frames = 0;
    float dt = 0;  ///< seconds per frame
};

using InputLine = std::variant<PointerStep, FrameRun>;

struct InputScript {
    std::vector<InputLine> lines;
    /// Holds "frames" lines: the frames are replayed exactly.
    bool HasFrames() const;
};

struct InputScriptResult {
    InputScript script;
    std::string error;  ///< "line N: ..." for the first bad line; empty when it read
    explicit operator bool() const { return error.empty(); }
};

/// Reads a script text.
InputScriptResult ParseInputScript(std::string_view text);
/// Largest script file read: a recorded hour of play is well under it.
inline constexpr std::size_t kMaxInputScriptBytes = 16u << 20;
/// Reads a script file: a regular file of at most kMaxInputScriptBytes (a missing, unreadable or too
/// large file, a FIFO or a device is an error naming it).
InputScriptResult ReadInputScript(const std::string& path);

const char* PointerActionName(PointerAction action);

}  // namespace ps
