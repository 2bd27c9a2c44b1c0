#pragma once
// One power operation and its operand, applied to the hero's power (single precision throughout).
#include <cstdint>
#include <string>
#include <tuple>

#include "platform/json/json_record.h"

namespace ps {

enum class GamePointMath : int32_t {
    Add = 0,
    Sub = 1,
    Mul = 2,
    Div = 3,
    Sqrt = 4,
    Curt = 5,
    Pow2 = 6,
    Pow3 = 7,
    Log = 8
};

constexpr bool JsonEnumInRange(GamePointMath m) {
    return static_cast<int32_t>(m) >= 0 && static_cast<int32_t>(m) <= 8;
}

/// Display text of a whole number: `value` rounded to the nearest integer, halves to even ("-3", "12").
std::string RoundedPointText(float value);

struct GamePoint {
    GamePointMath Math = GamePointMath::Add;
    float Point = 0;

    /// The hero's new power for a current power `characterPoint`; throws std::out_of_range for an
    /// unknown Math. Infinite and not-a-number results are returned as they are.
    float Calculate(float characterPoint) const;
    /// True for Add, Mul, Pow2 and Pow3 (shown in the positive colour).
    bool IsPositiveMath() const;
    /// Text on an object: "7", "-7", "x7", "÷7", "√x", "3√x", "x^2", "x^3", "Log"; throws std::out_of_range.
    std::string ToString() const;
    /// Text on a start-weapon button: as ToString but "+7" for Add and ":7" for Div; throws
    /// std::out_of_range.
    std::string ToRawString() const;

    static constexpr auto Fields() {
        return std::tuple{ps::json::Field{"Math", &GamePoint::Math},
                          ps::json::Field{"Point", &GamePoint::Point}};
    }
};

}  // namespace ps
