#pragma once
// The default text form of a double in the events: the shortest text that reads back as the same
// number, plain from 0.0001 to below 1e15 ("0.0012", "5", "-3.25"), else with an exponent of at least
// two digits ("1E-05", "1.5E+20"); "NaN", "Infinity", "-Infinity".
#include <string>

namespace ps {

std::string DoubleText(double value);

}  // namespace ps
