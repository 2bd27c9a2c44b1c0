/*
 * Keeps preferences in one ordered map and nowhere else. Reads and writes go through the shared
 * preference helpers, so a key holds one value of one kind, and reading it as another kind gives
 * the default, just as for a missing key.
 */
#include "platform/services/memory_preferences.h"

namespace ps {

bool MemoryPreferences::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::string MemoryPreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadPreference(values, key, std::string(defaultValue));
}

std::int32_t MemoryPreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadPreference(values, key, defaultValue);
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
    return ReadPreference(values, key, defaultValue);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
    // Takes the text-specific helper so that rewriting a key can reuse the string buffer it
    // already holds.
    WritePreferenceText(values, key, value);
}

void MemoryPreferences::SetInt(std::string_view key, std::int32_t value) {
    WritePreference(values, key, value);
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
    WritePreference(values, key, value);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void MemoryPreferences::DeleteAll() {
    values.clear();
}

}  // namespace ps

namespace ps {

bool MemoryPreferences::HasString(std::string_view key) const {
    // Tests the stored alternative, so a key holding an int or a float gives false.
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second);
}

bool MemoryPreferences::CopyKey(std::string_view from, std::string_view to) {
    const auto it = values.find(from);
    if (it == values.end()) return false;
    // Copied first, so the source entry keeps its value even when `from` and `to` are the same
    // key.
    PreferenceValue copy = it->second;
    WritePreference(values, to, std::move(copy));
    return true;
}

}  // namespace ps
