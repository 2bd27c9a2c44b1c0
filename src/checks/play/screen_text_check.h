#pragma once
// Every screen in a language, as the player sees it: booted headless with the language chosen,
// opened, drawn, its texts checked (they fit their boxes at a readable size and come from the string
// table), and the picture kept.
#include <filesystem>
#include <string>
#include <vector>

#include "checks/play/screen_stops.h"
#include "platform/ui/screen_text_check.h"

namespace ps {

struct ScreenTextReport {
    std::string language, screen;
    int textSize = 100;  // percent
    std::string error;   // the screen could not be reached or drawn
    std::vector<ui::ScreenTextProblem> problems;
    std::filesystem::path picture;  // where the frame was saved; empty when none was asked for
};

/// Checks `stop` in `language` in a game booted for it on `assetsDir`, with its data in a fresh folder
/// under `workDir`, drawn at `width` x `height` pixels (a phone's 540x960 by default) with the
/// player's text size at `textSize` percent. With a `pictureDir` the frame is saved there as
/// `<screen>-<language>.png` (`<screen>-<language>-<size>.png` at a size other than 100).
ScreenTextReport CheckScreenTexts(const ScreenStop& stop, const std::string& language,
                                  const std::filesystem::path& assetsDir,
                                  const std::filesystem::path& workDir,
                                  const std::filesystem::path& pictureDir = {}, int width = 540,
                                  int height = 960, int textSize = 100);

}  // namespace ps
