/*
 * Applies one operation to the hero's power and puts the same operation into words for display.
 * Calculate and the two text methods each branch on Math, and a value outside the enum ends in
 * UnknownMath instead of a made-up result. The operand's text goes through RoundedPointText, so
 * the display shows whole numbers while Calculate keeps the full float.
 */
#include "model/game_point.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace ps {

namespace {

// The single-precision value nearest one third, as the cube root has always used it.
constexpr float kOneThird = 0.33333334f;

// Called after a switch, not from a default case, so a compiler can still warn about an enumerator
// left out. Being noreturn, it lets those functions end without a return value.
[[noreturn]] void UnknownMath(GamePointMath math) {
    throw std::out_of_range("GamePointMath " + std::to_string(static_cast<int32_t>(math)) +
                            " is out of range");
}

}  // namespace

std::string RoundedPointText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // 2.5 gives "2" and 3.5 gives "4".
    const double rounded = std::nearbyint(static_cast<double>(value));  // default mode: halves to even
    // -0.4 rounds to negative zero, which compares equal to 0 but would print with its sign.
    if (rounded == 0) return "0";                                       // no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded);
    return buffer;
}

float GamePoint::Calculate(float p) const {
    const float v = Point;
    switch (Math) {
        case GamePointMath::Add:
            return v + p;
        case GamePointMath::Sub:
            // The operand is taken from the power, not the reverse: Point 7 at power 20 leaves 13.
            return p - v;
        case GamePointMath::Mul:
            return v * p;
        case GamePointMath::Div:
            // Rounded down to a whole power: 20 divided by 7 gives 2.
            return std::floor(p / v);
        case GamePointMath::Sqrt:
            return std::sqrt(p);
        case GamePointMath::Curt:
            // A fractional exponent makes pow return NaN for a negative power, where std::cbrt
            // would return a negative root.
            return static_cast<float>(std::pow(static_cast<double>(p), static_cast<double>(kOneThird)));
        case GamePointMath::Pow2:
            return p * p;
        case GamePointMath::Pow3:
            return static_cast<float>(std::pow(static_cast<double>(p), 3.0));
        case GamePointMath::Log:
            return static_cast<float>(std::log(static_cast<double>(p)));
    }
    UnknownMath(Math);
}

bool GamePoint::IsPositiveMath() const {
    return Math == GamePointMath::Add || Math == GamePointMath::Mul || Math == GamePointMath::Pow2 ||
           Math == GamePointMath::Pow3;
}

std::string GamePoint::ToString() const {
    switch (Math) {
        case GamePointMath::Add:
            return RoundedPointText(Point);
        case GamePointMath::Sub:
            return "-" + RoundedPointText(Point);
        case GamePointMath::Mul:
            return "x" + RoundedPointText(Point);
        case GamePointMath::Div:
            return "\u00f7" + RoundedPointText(Point);
        case GamePointMath::Sqrt:
            return "\u221ax";
        case GamePointMath::Curt:
            return "3\u221ax";
        case GamePointMath::Pow2:
            return "x^2";
        case GamePointMath::Pow3:
            return "x^3";
        case GamePointMath::Log:
            return "Log";
    }
    UnknownMath(Math);
}

std::string GamePoint::ToRawString() const {
    switch (Math) {
        case GamePointMath::Add:
            return "+" + RoundedPointText(Point);
        case GamePointMath::Div:
            return ":" + RoundedPointText(Point);
        default:
            // An unknown Math also lands here and gets its exception from ToString.
            return ToString();
    }
}

}  // namespace ps
