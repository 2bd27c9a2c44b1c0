#pragma once
// Settings > Credits and licences: the game's credits file (assets/credits/credits.txt: "# " starts a
// heading, a blank line ends a paragraph) in a scrolled column, the fonts' and libraries' licences
// among them. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace ps {

namespace ui {
class LayoutGroup;
class ScrollRect;
class Text;
}  // namespace ui
class GameObject;

/// One block of the credits file.
struct CreditsBlock {
    std::string text;
    bool heading = false;
};

/// The blocks of the credits text, in order.
std::vector<CreditsBlock> ReadCredits(std::string_view text);
/// The credits file shipped with the game.
std::filesystem::path CreditsFile();

class CreditsPanel : public ps::Component {
  public:
    std::vector<ps::ui::Text*> blocks;
    ps::ui::LayoutGroup* column = nullptr;
    ps::ui::ScrollRect* scroll = nullptr;

    /// Sizes each block for the text size in use and shows the top.
    void OnEnable() override;
};

/// Builds the panel under `settings` (switched off), reading the credits file.
ps::GameObject& BuildCreditsPanel(ps::GameObject& settings);

}  // namespace ps
