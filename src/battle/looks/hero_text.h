#pragma once
// The hero's power as shown above it.
#include <string>

namespace ps {

/// `value` rounded to a whole number (halves away from zero) without separators; empty when it
/// rounds to 0. Infinite values read "∞" or "-∞", not-a-number "NaN".
std::string HeroPowerText(float value);

}  // namespace ps
