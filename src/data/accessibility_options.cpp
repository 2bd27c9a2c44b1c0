#include "data/accessibility_options.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/services/preference_store.h"

namespace ps {

namespace {

bool Offered(int percent) {
    const auto& sizes = AccessibilityOptions::kTextSizes;
    return std::find(sizes.begin(), sizes.end(), percent) != sizes.end();
}

}  // namespace

AccessibilityOptions::AccessibilityOptions(PreferenceStore& preferences_) : preferences(preferences_) {
    const int stored = preferences.GetInt(kTextSizeKey, 100);
    if (Offered(stored))
        textSize = stored;
    else
        ps::log::Warning("TextSize " + std::to_string(stored) + " is not 100, 125 or 150; 100 is used");
    reducedMotion = preferences.GetInt(kReducedMotionKey, 0) == 1;
}

bool AccessibilityOptions::SetTextSize(int percent) {
    if (!Offered(percent)) return false;
    if (percent == textSize) return true;
    textSize = percent;
    preferences.SetInt(kTextSizeKey, percent);
    Save();
    onChanged.Invoke();
    return true;
}

void AccessibilityOptions::SetReducedMotion(bool on) {
    if (on == reducedMotion) return;
    reducedMotion = on;
    preferences.SetInt(kReducedMotionKey, on ? 1 : 0);
    Save();
    onChanged.Invoke();
}

void AccessibilityOptions::Save() {
    if (!preferences.Save()) ps::log::Warning("The text size and motion choices could not be saved");
}

bool ReducedMotion(ps::Engine& engine) {
    const auto* options = engine.container().TryResolve<AccessibilityOptions>();
    return options && options->ReducedMotion();
}

}  // namespace ps
