/*
 * Formats a float as whole-number text, dealing with special values before rounding.
 */
#include "battle/looks/hero_text.h"

#include <cmath>
#include <cstdio>

namespace ps {

std::string HeroPowerText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "∞" : "-∞";
    const double rounded = std::round(static_cast<double>(value));
    if (rounded == 0) return {};
    // The largest float has 39 digits, so sign and terminator fit too.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", rounded);
    return text;
}

}  // namespace ps
