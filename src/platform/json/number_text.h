#pragma once
// Floating-point numbers to and from text, the same on every platform (some standard libraries lack
// the floating-point std::to_chars and std::from_chars).
#include <optional>
#include <string>
#include <string_view>

namespace ps {

/// The shortest text that reads back as `value`, in std::to_chars' plain form: fixed or scientific,
/// whichever is shorter ("30", "12.5", "1e-05", "1e+21"); "inf", "-inf", "nan" when not finite.
std::string ShortestText(double value);
std::string ShortestText(float value);
/// The same digits always in scientific form ("3e+01", "-1.25e-07").
std::string ShortestScientificText(double value);

/// All of `text` read as a number in std::from_chars' general form (no leading space or '+', no hex);
/// nullopt when it does not read whole. Out-of-range values read as infinity or zero.
std::optional<double> ParseDouble(std::string_view text);

}  // namespace ps
