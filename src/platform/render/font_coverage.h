#pragma once
// Whether the game's fonts draw a text: the display font, or else the fallback font, must hold every
// character of it (a text with a character the display font lacks is drawn whole in the fallback).
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class FontCoverage {
  public:
    /// Opens the fonts; `error` names a file that is not a usable font. An empty fallback path: none.
    FontCoverage(const std::string& displayFont, const std::string& fallbackFont, std::string& error);
    ~FontCoverage();
    FontCoverage(const FontCoverage&) = delete;
    FontCoverage& operator=(const FontCoverage&) = delete;

    /// The characters of `text` that neither font draws the text with: none when the display font
    /// holds them all; else those the fallback lacks (all of them without a fallback).
    std::vector<char32_t> Missing(std::string_view text) const;

  private:
    struct Fonts;
    Fonts* fonts = nullptr;
};

/// "U+0416 Ж" for a report.
std::string CharacterName(char32_t c);

}  // namespace ps
