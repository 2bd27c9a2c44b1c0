#pragma once
// Runs debug console lines given on the command line, in order, once the game is up (at the end of
// its first frame, when every component has started and registered its commands). Results go to
// `out`, problems to `err`; a line that fails asks the engine to quit. Main thread only.
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/frame_system.h"

namespace ps {

class DebugConsole;
class Engine;

class ConsoleScript : public FrameSystem {
  public:
    ConsoleScript(Engine& engine, DebugConsole& console, std::vector<std::string> lines, std::ostream& out,
                  std::ostream& err);
    ~ConsoleScript() override;
    ConsoleScript(const ConsoleScript&) = delete;
    ConsoleScript& operator=(const ConsoleScript&) = delete;

    /// Every line ran and none failed (false before they ran).
    bool succeeded() const { return ran_ && !failed_; }
    bool failed() const { return failed_; }

    void Tick(Engine& engine, FramePhase phase) override;

  private:
    Engine& engine_;
    DebugConsole& console_;
    std::vector<std::string> lines_;
    std::ostream& out_;
    std::ostream& err_;
    bool ran_ = false;
    bool failed_ = false;
};

}  // namespace ps
