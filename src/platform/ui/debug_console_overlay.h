#pragma once
// The debug console on screen: the backquote key or F1 opens and closes it (Escape closes). While
// open it takes every press and the typed text: Enter runs the line, Backspace deletes, Up and Down
// walk the history, Tab completes the command name. The registered commands are listed with their
// descriptions above the input line, and the last results below it. Main thread only.
#include <array>
#include <cstdint>
#include <string>

#include "platform/core/component.h"

namespace ps {
class DebugConsole;
}

namespace ps::ui {

class Text;

class DebugConsoleOverlay : public Component {
  public:
    /// Draw order of the console's canvas (above the game's screens and advertisements).
    static constexpr int kSortingOrder = 30000;

    /// The commands it runs; set before Awake, must outlive the overlay.
    DebugConsole* console = nullptr;

    void Awake() override;
    void Update() override;

    bool isOpen() const { return open_; }
    /// Escape closed the console in this frame (so nothing else should act on that press).
    bool TookEscape() const;
    void SetOpen(bool open);
    /// The line being typed.
    const std::string& line() const { return line_; }

  private:
    void Run();
    void Refresh();
    void Print(std::string message, bool ok);

    static constexpr size_t kListLines = 8;
    static constexpr size_t kResultLines = 5;

    GameObject* panel_ = nullptr;
    Text* input_ = nullptr;
    std::array<Text*, kListLines> list_{};
    std::array<Text*, kResultLines> results_{};
    std::array<std::string, kResultLines> resultTexts_{};
    std::array<bool, kResultLines> resultOk_{};
    std::string line_;
    size_t historyCursor_ = 0;  // history size: at the newest (empty) line
    bool open_ = false;
    bool dirty_ = true;
    int64_t escapeFrame_ = -1;  // the frame whose Escape closed the console
};

}  // namespace ps::ui
