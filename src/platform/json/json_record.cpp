#include "platform/json/json_record.h"
#include "platform/json/number_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ps::json {

JsonReadError::JsonReadError(std::string path_, std::string reason_)
    : std::runtime_error((path_.empty() ? std::string("document") : path_) + ": " + reason_),
      path(std::move(path_)),
      reason(std::move(reason_)) {}

// Checked before parsing so nothing downstream (the record readers walk nested records
// recursively, dumping recurses too) meets a deeper document.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

Json Parse(std::string_view text) {
    if (NestingDepth(text) > kMaxDepth)
        throw JsonReadError("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {  // syntax errors, and numbers too large for a double
        throw JsonReadError("", std::string("not valid JSON (") + e.what() + ")");
    }
}

Json ParseKeepingHugeNumbers(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (inString) {
            kept += c;
            if (c == '\\' && i + 1 < text.size())
                kept += text[++i];
            else if (c == '"')
                inString = false;
            ++i;
            continue;
        }
        if (c == '"') inString = true;
        if (c != '-' && (c < '0' || c > '9')) {
            kept += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() &&
               (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' || text[end] == 'e' ||
                text[end] == 'E' || text[end] == '+' || text[end] == '-'))
            ++end;
        const std::string number(text.substr(i, end - i));
        errno = 0;
        const double value = std::strtod(number.c_str(), nullptr);
        if (errno == ERANGE && std::isinf(value))
            kept += '"' + number + '"';
        else
            kept += number;
        i = end;
    }
    return Parse(kept);
}

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json FloatToJson(float value) {
    if (!std::isfinite(value)) return Json(static_cast<double>(value));  // dumped as null
    return Json(ShortestDouble(value));
}

double ShortestDouble(float value) {
    const double shortest = ParseDouble(ShortestText(value)).value_or(0.0);
    // The double nearest the shortest float text nearly always narrows back to the float; if not,
    // the exact widening does.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

void ReadPath::PushMember(std::string_view name) {
    if (!text.empty()) text += '.';
    text += name;
}

void ReadPath::PushIndex(size_t index) {
    text += '[';
    text += std::to_string(index);
    text += ']';
}

void ReadPath::Fail(std::string reason) const {
    throw JsonReadError(text, std::move(reason));
}

std::string KindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a fractional number";
        default:
            return "an unsupported value";
    }
}

namespace detail {
namespace {

std::string OutOfRange(const Json& j, const std::string& lo, const std::string& hi) {
    return "number " + Dump(j) + " is outside the range " + lo + " to " + hi;
}

}  // namespace

void ReadDouble(const Json& j, double& out, ReadPath& path) {
    if (!j.is_number()) path.Fail("expected a number, found " + KindName(j));
    out = j.get<double>();
}

void ReadFloat(const Json& j, float& out, ReadPath& path) {
    double d = 0;
    ReadDouble(j, d, path);
    // Halfway between the largest float and 2^128: from there on a double rounds to infinity.
    constexpr double kFloatOverflow = 0x1.ffffffp127;
    if (!(std::fabs(d) < kFloatOverflow))
        path.Fail("number " + Dump(j) + " is outside the 32-bit float range");
    out = static_cast<float>(d);
}

int64_t ReadInteger(const Json& j, int64_t lo, int64_t hi, ReadPath& path) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) path.Fail(OutOfRange(j, std::to_string(lo), std::to_string(hi)));
        return static_cast<int64_t>(u);
    }
    if (!j.is_number_integer()) path.Fail("expected an integer, found " + KindName(j));
    const auto n = j.get<int64_t>();
    if (n < lo || n > hi) path.Fail(OutOfRange(j, std::to_string(lo), std::to_string(hi)));
    return n;
}

uint64_t ReadUnsigned(const Json& j, uint64_t hi, ReadPath& path) {
    if (j.is_number_integer() && !j.is_number_unsigned()) path.Fail(OutOfRange(j, "0", std::to_string(hi)));
    if (!j.is_number_unsigned()) path.Fail("expected an integer, found " + KindName(j));
    const auto u = j.get<uint64_t>();
    if (u > hi) path.Fail(OutOfRange(j, "0", std::to_string(hi)));
    return u;
}

}  // namespace detail
}  // namespace ps::json
