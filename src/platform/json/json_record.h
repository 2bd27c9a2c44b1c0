#pragma once
// Records that declare their fields once and get both JSON directions from it.
//
// A record lists its stored fields, in stored order, in a static function:
//
//     struct GameMoney {
//         GameCurrencyType Type{};
//         int32_t Amount = 0;
//         static constexpr auto Fields() {
//             return std::tuple{ps::json::Field{"Type", &GameMoney::Type},
//                               ps::json::Field{"Amount", &GameMoney::Amount}};
//         }
//     };
//
// Writing puts the members in that order. Reading ignores members the record does not declare and
// keeps the constructed value of every field whose member is missing. A member of the wrong type,
// an integer outside its field's range or an enumeration number the enumeration does not define
// throws JsonReadError naming the member's path ("Levels[3].Towers[0].Objs[1].Type").
//
// Value kinds: bool, integers (range-checked), float (written so it reads back bit-exact), double,
// std::string, enumerations (as their numbers; the enumeration must declare
// `constexpr bool JsonEnumInRange(E)` beside itself), ps::Color ({r,g,b,a}), std::vector of any
// kind, std::map<std::string, V> and std::vector<std::pair<std::string, V>> (a JSON object whose
// member order is the vector's order), and nested records.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/json/json_text.h"

namespace ps::json {

using Json = nlohmann::ordered_json;

/// Deepest nesting of arrays and objects that Parse accepts.
inline constexpr int kMaxDepth = 64;

/// A document that cannot be read: `Path()` is the member path ("" for the document itself).
class JsonReadError : public std::runtime_error {
  public:
    JsonReadError(std::string path, std::string reason);
    const std::string& Path() const noexcept { return path; }
    const std::string& Reason() const noexcept { return reason; }

  private:
    std::string path;
    std::string reason;
};

/// One stored field of a record: its member name and the member it maps to.
template <class Record, class Member>
struct Field {
    const char* name;
    Member Record::*member;
};
template <class Record, class Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

/// A type that lists its stored fields through `static constexpr auto Fields()`.
template <class T>
concept JsonRecord = requires {
    T::Fields();
};

/// An enumeration that says which of its numbers are defined.
template <class E>
concept JsonEnum = std::is_enum_v<E> && requires(E e) {
    { JsonEnumInRange(e) } -> std::convertible_to<bool>;
};

/// Parses text into a JSON value; throws JsonReadError for bad syntax or nesting deeper than kMaxDepth.
Json Parse(std::string_view text);

/// As Parse, but a number too large for a double ("1e309") becomes a string of its text instead of
/// failing the whole document, so a reader can repair that one member.
Json ParseKeepingHugeNumbers(std::string_view text);

/// Deepest nesting of arrays and objects in JSON text, strings skipped (no parse).
int NestingDepth(std::string_view text);

/// Dumps without white space; invalid UTF-8 in texts is replaced, never thrown.
std::string Dump(const Json& value);

/// The JSON number for a float: the shortest decimal that reads back as exactly `value`.
Json FloatToJson(float value);
/// The double of that number (a finite float only).
double ShortestDouble(float value);

/// The member path while reading, built only as deep as the current member.
class ReadPath {
  public:
    void PushMember(std::string_view name);
    void PushIndex(size_t index);
    void Pop(size_t size) { text.resize(size); }
    size_t Size() const noexcept { return text.size(); }
    const std::string& Text() const noexcept { return text; }
    [[noreturn]] void Fail(std::string reason) const;

  private:
    std::string text;
};

/// Name of a JSON value's kind for error texts ("string", "array", ...).
std::string KindName(const Json& value);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsPairVector : std::false_type {};
template <class V, class A>
struct IsPairVector<std::vector<std::pair<std::string, V>, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

void ReadFloat(const Json& j, float& out, ReadPath& path);
void ReadDouble(const Json& j, double& out, ReadPath& path);
/// Reads a whole JSON number into [lo, hi]; anything else fails with a clear reason.
int64_t ReadInteger(const Json& j, int64_t lo, int64_t hi, ReadPath& path);
uint64_t ReadUnsigned(const Json& j, uint64_t hi, ReadPath& path);

}  // namespace detail

template <class T>
void WriteValue(Json& out, const T& value);
template <class T>
void ReadValue(const Json& j, T& value, ReadPath& path);
/// Appends the JSON text of a record or any supported value to `out`: the same bytes as dumping
/// ToJson(value), written without building the JSON value.
template <class T>
void WriteText(std::string& out, const T& value);

/// The JSON value of a record or any supported value.
template <class T>
Json ToJson(const T& value) {
    Json out;
    WriteValue(out, value);
    return out;
}

/// Compact JSON text of a record, members in declaration order, no white space.
template <class T>
std::string Write(const T& value) {
    std::string out;
    WriteText(out, value);
    return out;
}

/// Reads `j` into `value`, keeping the current value of every field whose member is absent.
template <class T>
void FromJson(const Json& j, T& value) {
    ReadPath path;
    ReadValue(j, value, path);
}

/// Reads a document into a newly constructed T; throws JsonReadError.
template <class T>
T Read(std::string_view text) {
    T value{};
    FromJson(Parse(text), value);
    return value;
}

template <class T>
void WriteValue(Json& out, const T& value) {
    // One branch per kind of value. clang-tidy 14 compares the discarded branches of an instantiation,
    // all empty, and calls them clones; so in the two chains below too.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if constexpr (std::is_enum_v<T>) {
        static_assert(JsonEnum<T>, "declare constexpr bool JsonEnumInRange(E) beside the enumeration");
        out = static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        out = FloatToJson(value);
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, double> ||
                         std::is_same_v<T, std::string>) {
        out = value;  // bool, whole numbers, double, text
    } else if constexpr (std::is_same_v<T, ps::Color>) {
        out = Json::object();
        out["r"] = FloatToJson(value.r);
        out["g"] = FloatToJson(value.g);
        out["b"] = FloatToJson(value.b);
        out["a"] = FloatToJson(value.a);
    } else if constexpr (detail::IsPairVector<T>::value || detail::IsStringMap<T>::value) {
        out = Json::object();
        for (const auto& [key, item] : value) WriteValue(out[key], item);
    } else if constexpr (detail::IsVector<T>::value) {
        out = Json::array();
        for (const auto& item : value) {
            out.push_back(Json());
            WriteValue(out.back(), item);
        }
    } else if constexpr (JsonRecord<T>) {
        out = Json::object();
        std::apply([&](const auto&... field) { (WriteValue(out[field.name], value.*(field.member)), ...); },
                   T::Fields());
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form");
    }
}

template <class T>
void WriteText(std::string& out, const T& value) {
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if constexpr (std::is_same_v<T, bool>) {
        AppendBool(out, value);
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(JsonEnum<T>, "declare constexpr bool JsonEnumInRange(E) beside the enumeration");
        WriteText(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        AppendDouble(out, std::isfinite(value) ? ShortestDouble(value) : static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        AppendInteger(out, value);
    } else if constexpr (std::is_integral_v<T>) {
        AppendUnsigned(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (std::is_same_v<T, ps::Color>) {
        out += "{\"r\":";
        WriteText(out, value.r);
        out += ",\"g\":";
        WriteText(out, value.g);
        out += ",\"b\":";
        WriteText(out, value.b);
        out += ",\"a\":";
        WriteText(out, value.a);
        out += '}';
    } else if constexpr (detail::IsPairVector<T>::value) {
        // A repeated key keeps its first place and takes its last value, as in a JSON object.
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const auto same = [&](const auto& e) { return e.first == it->first; };
            if (std::find_if(value.begin(), it, same) != it) continue;
            const auto last =
                std::find_if(std::make_reverse_iterator(value.end()), std::make_reverse_iterator(it), same);
            if (!first) out += ',';
            first = false;
            AppendString(out, it->first);
            out += ':';
            WriteText(out, last->second);
        }
        out += '}';
    } else if constexpr (detail::IsStringMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value) {
            if (!first) out += ',';
            first = false;
            AppendString(out, key);
            out += ':';
            WriteText(out, item);
        }
        out += '}';
    } else if constexpr (detail::IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            WriteText(out, item);
        }
        out += ']';
    } else if constexpr (JsonRecord<T>) {
        out += '{';
        bool first = true;
        std::apply(
            [&](const auto&... field) {
                const auto one = [&](const auto& f) {
                    if (!first) out += ',';
                    first = false;
                    AppendString(out, f.name);
                    out += ':';
                    WriteText(out, value.*(f.member));
                };
                (one(field), ...);
            },
            T::Fields());
        out += '}';
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form");
    }
}

template <class T>
void ReadValue(const Json& j, T& value, ReadPath& path) {
    // NOLINTNEXTLINE(bugprone-branch-clone)
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) path.Fail("expected true or false, found " + KindName(j));
        value = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(JsonEnum<T>, "declare constexpr bool JsonEnumInRange(E) beside the enumeration");
        using U = std::underlying_type_t<T>;
        const auto n =
            detail::ReadInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(), path);
        const auto e = static_cast<T>(static_cast<U>(n));
        if (!JsonEnumInRange(e)) path.Fail(std::to_string(n) + " is not a value of this enumeration");
        value = e;
    } else if constexpr (std::is_same_v<T, float>) {
        detail::ReadFloat(j, value, path);
    } else if constexpr (std::is_same_v<T, double>) {
        detail::ReadDouble(j, value, path);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        value = static_cast<T>(
            detail::ReadInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_integral_v<T>) {
        value = static_cast<T>(detail::ReadUnsigned(j, std::numeric_limits<T>::max(), path));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) path.Fail("expected a string, found " + KindName(j));
        value = j.get_ref<const std::string&>();
    } else if constexpr (std::is_same_v<T, ps::Color>) {
        if (!j.is_object()) path.Fail("expected an object, found " + KindName(j));
        const auto member = [&](const char* name, float& channel) {
            if (auto it = j.find(name); it != j.end()) {
                const size_t mark = path.Size();
                path.PushMember(name);
                detail::ReadFloat(*it, channel, path);
                path.Pop(mark);
            }
        };
        member("r", value.r);
        member("g", value.g);
        member("b", value.b);
        member("a", value.a);
    } else if constexpr (detail::IsPairVector<T>::value || detail::IsStringMap<T>::value) {
        if (!j.is_object()) path.Fail("expected an object, found " + KindName(j));
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const size_t mark = path.Size();
            path.PushMember(it.key());
            if constexpr (detail::IsPairVector<T>::value) {
                result.emplace_back(it.key(), typename T::value_type::second_type{});
                ReadValue(it.value(), result.back().second, path);
            } else {
                ReadValue(it.value(), result[it.key()], path);
            }
            path.Pop(mark);
        }
        value = std::move(result);
    } else if constexpr (detail::IsVector<T>::value) {
        if (!j.is_array()) path.Fail("expected an array, found " + KindName(j));
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            const size_t mark = path.Size();
            path.PushIndex(i);
            result.emplace_back();
            ReadValue(j[i], result.back(), path);
            path.Pop(mark);
        }
        value = std::move(result);
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) path.Fail("expected an object, found " + KindName(j));
        std::apply(
            [&](const auto&... field) {
                const auto one = [&](const auto& f) {
                    auto it = j.find(f.name);
                    if (it == j.end()) return;
                    const size_t mark = path.Size();
                    path.PushMember(f.name);
                    ReadValue(*it, value.*(f.member), path);
                    path.Pop(mark);
                };
                (one(field), ...);
            },
            T::Fields());
    } else {
        static_assert(detail::kAlwaysFalse<T>, "type has no JSON form");
    }
}

}  // namespace ps::json
