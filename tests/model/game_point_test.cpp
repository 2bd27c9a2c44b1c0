#include "model/game_point.h"
#include "model/level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace ps;

namespace {

GamePoint Op(GamePointMath math, float point) {
    return GamePoint{math, point};
}

InteractObj PointObj(InteractObjType type, GamePointMath math, float point) {
    InteractObj obj;
    obj.Type = type;
    obj.GamePoint = Op(math, point);
    return obj;
}

// An operation with its operand, the hero's power going in and the power coming out.
struct CalcCase {
    GamePointMath math;
    // Roots, powers and the logarithm take no operand; some cases give one anyway, such as 99 for
    // Sqrt, to show it has no effect.
    float point;
    float power;
    float expected;
};

class Calculate : public testing::TestWithParam<CalcCase> {};

TEST_P(Calculate, GivesTheSinglePrecisionResult) {
    const auto& c = GetParam();
    // Compares exactly, without a tolerance, so a change from single to double precision in the
    // calculation can be noticed.
    EXPECT_EQ(Op(c.math, c.point).Calculate(c.power), c.expected);
}

// Division rounds down, not towards zero: 7 by 2 is 3.5 and gives 3, while -7 by 2 is -3.5 and
// gives -4. Dividing 5 by zero gives infinity and no error. The cube root of 125 is expected as
// 5.0000005, the rounding error of the float calculation, so a more exact cube root would fail
// here.
INSTANTIATE_TEST_SUITE_P(
    Operations, Calculate,
    testing::Values(CalcCase{GamePointMath::Add, 5, 10, 15}, CalcCase{GamePointMath::Sub, 4, 10, 6},
                    CalcCase{GamePointMath::Mul, 3, 10, 30}, CalcCase{GamePointMath::Div, 2, 7, 3},
                    CalcCase{GamePointMath::Div, 2, -7, -4}, CalcCase{GamePointMath::Div, 0, 5, INFINITY},
                    CalcCase{GamePointMath::Sqrt, 99, 16, 4}, CalcCase{GamePointMath::Curt, 0, 8, 2},
                    CalcCase{GamePointMath::Curt, 0, 125, 5.0000005f},
                    CalcCase{GamePointMath::Pow2, 0, -3, 9}, CalcCase{GamePointMath::Pow3, 0, -2, -8},
                    CalcCase{GamePointMath::Log, 42, 1, 0}, CalcCase{GamePointMath::Log, 0, 0, -INFINITY}));

// NaN is unequal even to itself, so these results cannot stand in the table above. A cube root of
// -8 is NaN here, not -2.
TEST(CalculateNotANumber, NegativeRootsLogsAndZeroOverZero) {
    EXPECT_TRUE(std::isnan(Op(GamePointMath::Sqrt, 0).Calculate(-4)));
    EXPECT_TRUE(std::isnan(Op(GamePointMath::Curt, 0).Calculate(-8)));
    EXPECT_TRUE(std::isnan(Op(GamePointMath::Log, 0).Calculate(-1)));
    EXPECT_TRUE(std::isnan(Op(GamePointMath::Div, 0).Calculate(0)));
}

TEST(GamePoint, DefaultLeavesThePowerUnchanged) {
    EXPECT_EQ(GamePoint{}.Calculate(12.5f), 12.5f);
}

TEST(GamePoint, UnknownMathIsOutOfRange) {
    // 9 is one past the last operation; the test below runs through 0 to 8.
    const auto bad = Op(static_cast<GamePointMath>(9), 1);
    EXPECT_THROW(bad.Calculate(1), std::out_of_range);
    EXPECT_THROW(bad.ToString(), std::out_of_range);
    EXPECT_THROW(bad.ToRawString(), std::out_of_range);
    EXPECT_THROW(Op(static_cast<GamePointMath>(-1), 1).Calculate(1), std::out_of_range);
}

TEST(GamePoint, PositiveMath) {
    // Covers each operation by number. Roots and the logarithm count as not positive along with
    // Sub and Div.
    for (int m = 0; m <= 8; ++m) {
        const auto math = static_cast<GamePointMath>(m);
        const bool positive = math == GamePointMath::Add || math == GamePointMath::Mul ||
                              math == GamePointMath::Pow2 || math == GamePointMath::Pow3;
        EXPECT_EQ(Op(math, 1).IsPositiveMath(), positive) << m;
    }
}

// One operation with its two texts: the first from ToString, the second from ToRawString.
struct TextCase {
    GamePointMath math;
    float point;
    const char* text;
    const char* raw;
};

class Texts : public testing::TestWithParam<TextCase> {};

TEST_P(Texts, ObjectAndButtonText) {
    const auto& c = GetParam();
    EXPECT_EQ(Op(c.math, c.point).ToString(), c.text);
    EXPECT_EQ(Op(c.math, c.point).ToRawString(), c.raw);
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and -0.4 gives 0 without a
// minus. The operator is put in front of the number's own sign, hence +-2 and --5. The two texts
// differ for Add, where only the raw one has a plus, and for Div, which uses a division sign or a
// colon.
INSTANTIATE_TEST_SUITE_P(Operations, Texts,
                         testing::Values(TextCase{GamePointMath::Add, 7, "7", "+7"},
                                         TextCase{GamePointMath::Add, 2.5f, "2", "+2"},
                                         TextCase{GamePointMath::Add, 3.5f, "4", "+4"},
                                         TextCase{GamePointMath::Add, -2.5f, "-2", "+-2"},
                                         TextCase{GamePointMath::Add, -0.4f, "0", "+0"},
                                         TextCase{GamePointMath::Sub, 5, "-5", "-5"},
                                         TextCase{GamePointMath::Sub, -5, "--5", "--5"},
                                         TextCase{GamePointMath::Mul, 2, "x2", "x2"},
                                         TextCase{GamePointMath::Div, 3, "\u00f73", ":3"},
                                         TextCase{GamePointMath::Sqrt, 9, "\u221ax", "\u221ax"},
                                         TextCase{GamePointMath::Curt, 9, "3\u221ax", "3\u221ax"},
                                         TextCase{GamePointMath::Pow2, 9, "x^2", "x^2"},
                                         TextCase{GamePointMath::Pow3, 9, "x^3", "x^3"},
                                         TextCase{GamePointMath::Log, 9, "Log", "Log"},
                                         TextCase{GamePointMath::Mul, 1234567, "x1234567", "x1234567"}));

TEST(InteractResult, EnemyWeakerThanTheHeroIsAbsorbedWhateverItsMath) {
    for (auto type : {InteractObjType::Enemy, InteractObjType::Boss}) {
        EXPECT_EQ(PointObj(type, GamePointMath::Div, 10).GetInteractResult(15), 25);
        EXPECT_EQ(PointObj(type, GamePointMath::Sub, 10).GetInteractResult(10), 0);  // equal: not absorbed
        EXPECT_EQ(PointObj(type, GamePointMath::Mul, 10).GetInteractResult(4), 40);
    }
}

TEST(InteractResult, AlliesTreasureAndKeysLeaveThePower) {
    for (auto type : {InteractObjType::Ally, InteractObjType::Treasure, InteractObjType::Key})
        EXPECT_EQ(PointObj(type, GamePointMath::Mul, 10).GetInteractResult(3), 3);
}

TEST(InteractResult, TrapsWeaponsSupplementsAndUnknownTypesCalculate) {
    for (int type : {2, 3, 7, 42})
        EXPECT_EQ(PointObj(static_cast<InteractObjType>(type), GamePointMath::Sub, 10).GetInteractResult(3),
                  -7)
            << type;
}

TEST(PointStr, ByType) {
    EXPECT_EQ(PointObj(InteractObjType::Trap, GamePointMath::Sub, 3).GetPointStr(), "-3");
    EXPECT_EQ(PointObj(InteractObjType::Weapon, GamePointMath::Mul, 2).GetPointStr(), "x2");
    EXPECT_EQ(PointObj(InteractObjType::Supplement, GamePointMath::Add, 6).GetPointStr(), "6");
    EXPECT_EQ(PointObj(InteractObjType::Enemy, GamePointMath::Div, 12.5f).GetPointStr(), "12");
    EXPECT_EQ(PointObj(InteractObjType::Boss, GamePointMath::Sqrt, 13.5f).GetPointStr(), "14");
    EXPECT_EQ(PointObj(InteractObjType::Ally, GamePointMath::Add, 6).GetPointStr(), "");
    EXPECT_EQ(PointObj(InteractObjType::Treasure, GamePointMath::Add, 6).GetPointStr(), "");
    EXPECT_THROW(PointObj(InteractObjType::Key, GamePointMath::Add, 6).GetPointStr(), std::out_of_range);
    EXPECT_THROW(PointObj(static_cast<InteractObjType>(8), GamePointMath::Add, 6).GetPointStr(),
                 std::out_of_range);
}

TEST(PointStr, NonFiniteValuesAreNamed) {
    EXPECT_EQ(RoundedPointText(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(RoundedPointText(-INFINITY), "-Infinity");
}

}  // namespace
