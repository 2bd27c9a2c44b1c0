#include "analytics/double_text.h"
#include "platform/json/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ps {

std::string DoubleText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";

    // Shortest round-trip digits in scientific form: "-d.ddde+XX".
    const std::string scientific = ps::ShortestScientificText(value);
    std::string_view text(scientific);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    // The point is dropped here: "1.25e+02" leaves the digits "125" and the exponent 2.
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.') digits += c;
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        // With the digits "125", exponent 1 gives point 2 and "12.5", exponent 4 gives point 5 and
        // "12500", and exponent -3 gives point -2 and "0.00125".
        const int point = exponent + 1;  // digits before the decimal point
        if (point <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-point), '0');
            out += digits;
        } else if (static_cast<size_t>(point) >= digits.size()) {
            out += digits;
            out.append(static_cast<size_t>(point) - digits.size(), '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(point));
            out += '.';
            out += digits.substr(static_cast<size_t>(point));
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    // The sign is already written, so only the magnitude is padded: 5 becomes "05", 120 stays
    // "120".
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2) out += '0';
    out += magnitude;
    return out;
}

}  // namespace ps
