#pragma once
// The in-memory form of preferences, shared by the memory store and the SQLite store's cache.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace ps {

/// One stored value; the alternative is its kind.
using PreferenceValue = std::variant<std::string, std::int32_t, float>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// The value of `key` when it exists with the kind T, else `fallback`.
template <class T>
T ReadPreference(const PreferenceMap& values, std::string_view key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
}

/// Sets `key` to a text, reusing the room of the text it holds (a new text gets room to grow), so
/// writing a record of about the same size again does not allocate.
inline void WritePreferenceText(PreferenceMap& values, std::string_view key, std::string_view text) {
    const auto roomy = [text] {
        std::string s;
        s.reserve(text.size() + text.size() / 2 + 64);
        s.assign(text);
        return s;
    };
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), roomy());
    } else if (auto* held = std::get_if<std::string>(&it->second); held && held->capacity() >= text.size()) {
        held->assign(text);
    } else {
        it->second = roomy();
    }
}

/// Inserts or replaces `key`.
inline void WritePreference(PreferenceMap& values, std::string_view key, PreferenceValue value) {
    if (auto it = values.find(key); it != values.end())
        it->second = std::move(value);
    else
        values.emplace(std::string(key), std::move(value));
}

}  // namespace ps
