#pragma once
// Settings > Credits and licences: the game's credits list (assets/credits/credits.json) in a scrolled
// column: the game and its licence, then the fonts and the libraries of this build, each with what it
// is used for, its copyright and its licence. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/credits.h"
#include "platform/core/component.h"
#include "platform/ui/localized_text.h"

namespace ps {

namespace ui {
class LayoutGroup;
class ScrollRect;
class Text;
}  // namespace ui
class GameObject;

/// One heading or paragraph of the panel.
struct CreditsBlock {
    ps::ui::TextKey text;
    bool heading = false;
};

/// The panel's blocks for `build` ("desktop" or "browser"), in order: names, copyrights and licences
/// are the list's own words; what each is used for and the headings come from the string table.
std::vector<CreditsBlock> CreditsBlocks(const Credits& credits, std::string_view build);

/// The string table's key of what `name` is used for ("credits.use.sdl2_ttf" for "SDL2_ttf"), the
/// list's English words where a table lacks it.
std::string CreditUseKey(std::string_view name);

class CreditsPanel : public ps::Component {
  public:
    std::vector<ps::ui::Text*> blocks;
    ps::ui::LayoutGroup* column = nullptr;
    ps::ui::ScrollRect* scroll = nullptr;

    /// Sizes each block for the text size in use and shows the top.
    void OnEnable() override;
};

/// Builds the panel under `settings` (switched off), reading the credits list.
ps::GameObject& BuildCreditsPanel(ps::GameObject& settings);

}  // namespace ps
