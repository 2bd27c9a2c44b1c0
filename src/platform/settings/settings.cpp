#include "platform/settings/settings.h"

#include "platform/files/data_dir.h"
#include "platform/files/regular_file.h"
#include "platform/json/json_record.h"
#include "platform/log/log.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ps {
namespace fs = std::filesystem;
using njson = nlohmann::json;

namespace {

constexpr const char* kHidden = "<hidden>";

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool FitsInt(double value) {
    return std::isfinite(value) && value == std::floor(value) &&
           value >= static_cast<double>(std::numeric_limits<int>::min()) &&
           value <= static_cast<double>(std::numeric_limits<int>::max());
}

// Text from an environment variable read as the wanted kind; null when it does not read.
njson FromText(const std::string& text, SettingType type) {
    switch (type) {
        case SettingType::String:
            return text;
        case SettingType::Int: {
            long long value = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return nullptr;
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return nullptr;
            return static_cast<int>(value);
        }
        case SettingType::Double: {
            if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return nullptr;
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            if (end != text.c_str() + text.size() || !std::isfinite(value)) return nullptr;
            return value;
        }
        case SettingType::Bool: {
            const std::string word = Lower(text);
            if (word == "1" || word == "true" || word == "yes" || word == "on") return true;
            if (word == "0" || word == "false" || word == "no" || word == "off") return false;
            return nullptr;
        }
    }
    return nullptr;
}

// A JSON value read as the wanted kind, strictly by type; null when it does not read.
njson FromJson(const njson& value, SettingType type) {
    switch (type) {
        case SettingType::String:
            return value.is_string() ? value : njson();
        case SettingType::Int:
            if (value.is_number_integer()) {
                const auto v = value.get<long long>();
                if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                    return value;
                return nullptr;
            }
            if (value.is_number_float() && FitsInt(value.get<double>()))
                return static_cast<int>(value.get<double>());
            return nullptr;
        case SettingType::Double:
            return value.is_number() ? njson(value.get<double>()) : njson();
        case SettingType::Bool:
            return value.is_boolean() ? value : njson();
    }
    return nullptr;
}

const char* TypeName(SettingType type) {
    switch (type) {
        case SettingType::String:
            return "a text";
        case SettingType::Int:
            return "a whole number";
        case SettingType::Double:
            return "a number";
        case SettingType::Bool:
            return "true or false";
    }
    return "";
}

std::string Dump(const njson& value) {
    return value.dump(-1, ' ', false, njson::error_handler_t::replace);
}

}  // namespace

Settings::Settings() = default;

Settings::Settings(fs::path path) : file(std::move(path)) {
    std::lock_guard lock(mutex);
    Load();
}

Settings::~Settings() {
    Flush();
}

void Settings::Flush() {
    std::lock_guard lock(mutex);
    if (pending) WriteLocked();
}

void Settings::Load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        writable = true;
        pending = true;
        return;
    }
    const FileText text = ReadRegularFile(file, kMaxFileBytes);
    if (!text) {
        log::Error("Cannot read the settings file (" +
                   (text.missing ? file.string() + " vanished" : text.error) +
                   "); using the defaults and leaving the file as it is");
        return;
    }
    std::string reason;
    if (const int depth = ps::json::NestingDepth(text.text); depth > ps::json::kMaxDepth) {
        reason = "nested deeper than " + std::to_string(ps::json::kMaxDepth) + " levels";
    } else {
        try {
            fileValues = njson::parse(text.text);
            if (!fileValues.is_object()) reason = "the top level is not a JSON object";
        } catch (const njson::exception& e) {  // bad syntax, or a number beyond the double range
            reason = e.what();
        }
    }
    if (reason.empty()) {
        writable = true;
        return;
    }
    fileValues = njson::object();
    const DirectoryResult moved = MoveAside(file, "broken");
    if (!moved) {
        log::Error("The settings file " + file.string() + " is broken (" + reason + ") and " + moved.error +
                   "; using the defaults and leaving the file as it is");
        return;
    }
    log::Error("The settings file " + file.string() + " is broken (" + reason + "); kept as " +
               moved.path.string() + ", using the defaults");
    writable = true;
    pending = true;
}

void Settings::WriteLocked() {
    pending = false;
    if (file.empty() || !writable) return;
    const std::string text = fileValues.dump(2, ' ', false, njson::error_handler_t::replace) + "\n";
    // Secrets may be stored here: readable by the owner only.
    if (std::string error = WriteFileAtomically(file, text, 0600); !error.empty()) {
        log::Error("Cannot write the settings file: " + error);
        writable = false;
    }
}

void Settings::Register(std::string_view key, njson value, SettingVisibility visibility) {
    std::lock_guard lock(mutex);
    const std::string name(key);
    if (visibility == SettingVisibility::Secret) secrets.insert(name);
    if (auto it = defaults.find(name); it != defaults.end() && *it != value)
        log::Warning("The default of setting " + name +
                     " is registered twice with different values; the last one counts");
    defaults[name] = value;
    if (!fileValues.contains(name)) {
        fileValues[name] = std::move(value);
        pending = true;
    }
}

void Settings::RegisterDefault(std::string_view key, std::string_view value, SettingVisibility visibility) {
    Register(key, njson(std::string(value)), visibility);
}
void Settings::RegisterDefault(std::string_view key, const char* value, SettingVisibility visibility) {
    Register(key, njson(std::string(value ? value : "")), visibility);
}
void Settings::RegisterDefault(std::string_view key, int value, SettingVisibility visibility) {
    Register(key, njson(value), visibility);
}
void Settings::RegisterDefault(std::string_view key, double value, SettingVisibility visibility) {
    Register(key, njson(value), visibility);
}
void Settings::RegisterDefault(std::string_view key, bool value, SettingVisibility visibility) {
    Register(key, njson(value), visibility);
}

// Called with the mutex held.
void Settings::WarnOnce(std::string_view key, const std::string& text) const {
    if (warned.count(key)) return;
    warned.insert(std::string(key));
    log::Warning(text);
}

njson Settings::Lookup(std::string_view key, SettingType type) const {
    const std::string name(key);
    const std::string variable = EnvironmentName(key);
    std::lock_guard lock(mutex);
    if (const char* env = std::getenv(variable.c_str())) {
        njson value = FromText(env, type);
        if (!value.is_null()) return value;
        WarnOnce(key, "Ignoring " + variable + ": it is not " + TypeName(type));
    }
    if (auto it = fileValues.find(name); it != fileValues.end()) {
        njson value = FromJson(*it, type);
        if (!value.is_null()) return value;
        WarnOnce(key, "Ignoring setting " + name + " in settings.json: it is not " + TypeName(type));
    }
    if (auto it = defaults.find(name); it != defaults.end()) return FromJson(*it, type);
    return nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    const njson value = Lookup(key, SettingType::String);
    return value.is_null() ? std::string(fallback) : value.get<std::string>();
}

int Settings::GetInt(std::string_view key, int fallback) const {
    const njson value = Lookup(key, SettingType::Int);
    return value.is_null() ? fallback : value.get<int>();
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    const njson value = Lookup(key, SettingType::Double);
    return value.is_null() ? fallback : value.get<double>();
}

float Settings::GetFloat(std::string_view key, float fallback) const {
    return static_cast<float>(GetDouble(key, fallback));
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    const njson value = Lookup(key, SettingType::Bool);
    return value.is_null() ? fallback : value.get<bool>();
}

bool Settings::IsSecret(std::string_view key) const {
    std::lock_guard lock(mutex);
    if (secrets.count(key)) return true;
    if (defaults.contains(std::string(key))) return false;
    // Not registered yet: hide whatever looks like a credential.
    const std::string name = Lower(key);
    for (const char* word : {"key", "token", "secret", "password"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

void Settings::LogValues() const {
    std::set<std::string> keys;
    {
        std::lock_guard lock(mutex);
        for (const auto& [key, value] : defaults.items()) keys.insert(key);
        for (const auto& [key, value] : fileValues.items()) keys.insert(key);
    }
    for (const std::string& key : keys) {
        const std::string variable = EnvironmentName(key);
        std::string value;
        std::string source;
        if (const char* env = std::getenv(variable.c_str())) {
            value = env;
            source = variable;
        } else {
            std::lock_guard lock(mutex);
            const bool inFile = fileValues.contains(key);
            value = Dump(inFile ? fileValues[key] : defaults[key]);
            source = inFile ? "settings.json" : "default";
        }
        log::Info("Setting " + key + " = " + (IsSecret(key) ? std::string(kHidden) : value) + " (" + source +
                  ")");
    }
}

std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "POWERSPIRE_";
    char previous = '_';
    for (const char c : key) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u)) {
            if (std::isupper(u) && (std::islower(static_cast<unsigned char>(previous)) ||
                                    std::isdigit(static_cast<unsigned char>(previous))))
                name += '_';
            name += static_cast<char>(std::toupper(u));
        } else if (name.back() != '_') {
            name += '_';
        }
        previous = c;
    }
    return name;
}

}  // namespace ps
