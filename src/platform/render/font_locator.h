#pragma once
// Finds the font the game draws its text with: the heavy display face Lato Black when it is
// installed, else DejaVu Sans Bold. Both have the ÷, √ and ² glyphs the labels need.
#include <optional>
#include <string>

namespace ps {

inline constexpr const char* kDefaultFontFile = "DejaVuSans-Bold.ttf";
inline constexpr const char* kDisplayFontFile = "Lato-Black.ttf";

/// Path of the game font: $POWERSPIRE_FONT when set, else the assets folder, else the system font
/// folders, the display font before the fallback in each.
/// Without a readable file: nullopt, and `error` names the places searched and the package to install.
std::optional<std::string> FindDefaultFont(std::string& error);
/// The font for characters the display font lacks (DejaVu: it has ÷, √ and ∛), or nothing.
std::optional<std::string> FindFallbackFont();

}  // namespace ps
