#pragma once
// Finds the font the game draws its text with (DejaVu Sans Bold: it has the ÷ and √ glyphs).
#include <optional>
#include <string>

namespace ps {

inline constexpr const char* kDefaultFontFile = "DejaVuSans-Bold.ttf";

/// Path of the game font: $POWERSPIRE_FONT when set, else the assets folder, else the system font folders.
/// Without a readable file: nullopt, and `error` names the places searched and the package to install.
std::optional<std::string> FindDefaultFont(std::string& error);

}  // namespace ps
