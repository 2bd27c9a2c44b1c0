#include "platform/json/number_text.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ps {

namespace {

// Shortest round-trip digits (no leading or trailing zeros) and the decimal exponent of the first.
struct Digits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Digits DigitsOf(std::string_view text) {  // fmt's shortest text: "-12.5", "1e-05", "1.5e+300"
    Digits out;
    if (!text.empty() && text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    int tenPower = 0;
    if (const size_t e = text.find('e'); e != std::string_view::npos) {
        tenPower = std::atoi(std::string(text.substr(e + 1)).c_str());
        text = text.substr(0, e);
    }
    int beforePoint = static_cast<int>(text.find('.'));
    if (beforePoint < 0) beforePoint = static_cast<int>(text.size());
    for (const char c : text)
        if (c != '.') out.digits += c;
    size_t lead = 0;
    while (lead + 1 < out.digits.size() && out.digits[lead] == '0') ++lead;
    out.digits.erase(0, lead);
    while (out.digits.size() > 1 && out.digits.back() == '0') out.digits.pop_back();
    out.exponent = beforePoint - 1 - static_cast<int>(lead) + tenPower;
    if (out.digits == "0") out.exponent = 0;
    return out;
}

std::string Scientific(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    out += d.digits[0];
    if (d.digits.size() > 1) {
        out += '.';
        out.append(d.digits, 1);
    }
    out += d.exponent < 0 ? "e-" : "e+";
    const int magnitude = std::abs(d.exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

std::string Fixed(const Digits& d) {
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += d.digits;
    } else if (d.exponent >= n - 1) {
        out += d.digits;
        out.append(static_cast<size_t>(d.exponent - (n - 1)), '0');
    } else {
        const size_t whole = static_cast<size_t>(d.exponent) + 1;  // digits before the point
        out.append(d.digits, 0, whole);
        out += '.';
        out.append(d.digits, whole);
    }
    return out;
}

template <class Number>
std::string Shortest(Number value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    const Digits d = DigitsOf(fmt::format("{}", value));
    std::string fixed = Fixed(d);
    std::string scientific = Scientific(d);
    if (fixed.size() > scientific.size()) return scientific;
    // A whole number padded with zeros: of the texts that long, the exact value is the nearest.
    if (d.exponent >= static_cast<int>(d.digits.size()) - 1) return fmt::format("{:.0f}", value);
    return fixed;
}

}  // namespace

std::string ShortestText(double value) {
    return Shortest(value);
}
std::string ShortestText(float value) {
    return Shortest(value);
}

std::string ShortestScientificText(double value) {
    if (!std::isfinite(value)) return ShortestText(value);
    return Scientific(DigitsOf(fmt::format("{}", value)));
}

std::optional<double> ParseDouble(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+')
        return std::nullopt;
    const std::string_view unsigned_ = text.front() == '-' ? text.substr(1) : text;
    if (unsigned_.size() >= 2 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X'))
        return std::nullopt;
    if (unsigned_.empty() || std::isspace(static_cast<unsigned char>(unsigned_.front())) ||
        unsigned_.front() == '+' || unsigned_.front() == '-')
        return std::nullopt;
    const std::string copy(text);  // strtod needs the terminating zero
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace ps
