#pragma once
// The player's comfort choices kept beside the player record: the text size (100, 125 or 150 %, under
// the preference "TextSize") and reduced motion (under "ReducedMotion": no camera shake, short camera
// pans, fewer particles). The game scene binds the one instance in the engine's container; code that
// shakes, pans or bursts asks ReducedMotion(engine). Main thread only.
#include <array>
#include <string_view>

#include "platform/base/event.h"

namespace ps {

class Engine;
class PreferenceStore;

class AccessibilityOptions {
  public:
    static constexpr std::string_view kTextSizeKey = "TextSize";
    static constexpr std::string_view kReducedMotionKey = "ReducedMotion";
    /// The text sizes offered, in percent of the design's size.
    static constexpr std::array<int, 3> kTextSizes{100, 125, 150};

    /// Reads both choices; a stored value that is not one of them counts as the default (100 %, off).
    /// `preferences` must outlive this.
    explicit AccessibilityOptions(PreferenceStore& preferences);
    AccessibilityOptions(const AccessibilityOptions&) = delete;
    AccessibilityOptions& operator=(const AccessibilityOptions&) = delete;

    int TextSizePercent() const { return textSize; }
    /// The text size as a factor of the design's size (1, 1.25 or 1.5).
    float TextScale() const { return static_cast<float>(textSize) / 100.0f; }
    /// Keeps `percent` (saved at once) and raises onChanged; false, and nothing changes, for a size
    /// that is not offered.
    bool SetTextSize(int percent);

    bool ReducedMotion() const { return reducedMotion; }
    /// Keeps the choice (saved at once) and raises onChanged when it changed.
    void SetReducedMotion(bool on);

    /// Raised after either choice changed.
    ps::Event<> onChanged;

  private:
    void Save();

    PreferenceStore& preferences;
    int textSize = 100;
    bool reducedMotion = false;
};

/// Whether the player of the game on `engine` asked for reduced motion (false when no options are
/// bound, as in tests that build a scene by hand).
bool ReducedMotion(ps::Engine& engine);

}  // namespace ps
