#pragma once
// Game settings: settings.json in the data directory plus environment overrides. Keys, ad unit ids,
// addresses and tokens live here, never as literals in code.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace ps {

enum class SettingVisibility { Plain, Secret };
/// The type a getter asks for.
enum class SettingType { String, Int, Double, Bool };

/// Every getter looks in this order: the environment variable POWERSPIRE_<KEY> (see EnvironmentName),
/// the settings file, the registered default, the caller's fallback. A value of the wrong type is
/// skipped with one warning per key. Thread-safe.
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";

    /// Settings held in memory only (tests, tools): nothing is read or written.
    Settings();
    /// Largest settings file read; a bigger one is left as it is and the defaults are used.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    /// Reads `file` (normally <data dir>/settings.json), creating it when absent. A broken file is
    /// logged with the reason, renamed aside as <file>.broken-<local time>, and the defaults are used.
    /// A file that is not a regular one (a FIFO, a device) or is too big is left alone and not written.
    explicit Settings(std::filesystem::path file);
    /// Writes what is still pending (see Flush).
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// Registers the default of `key` (done by the code that owns the key). When the file lacks the
    /// key it is added at the next Flush. A secret's value never reaches the log.
    void RegisterDefault(std::string_view key, std::string_view value,
                         SettingVisibility visibility = SettingVisibility::Plain);
    void RegisterDefault(std::string_view key, const char* value,
                         SettingVisibility visibility = SettingVisibility::Plain);
    void RegisterDefault(std::string_view key, int value,
                         SettingVisibility visibility = SettingVisibility::Plain);
    void RegisterDefault(std::string_view key, double value,
                         SettingVisibility visibility = SettingVisibility::Plain);
    void RegisterDefault(std::string_view key, bool value,
                         SettingVisibility visibility = SettingVisibility::Plain);

    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    /// A whole number within 32 bits (a number like 3.0 counts).
    int GetInt(std::string_view key, int fallback = 0) const;
    double GetDouble(std::string_view key, double fallback = 0.0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    /// JSON true/false; from the environment also 1/0, yes/no, on/off (any case).
    bool GetBool(std::string_view key, bool fallback = false) const;

    /// Writes the file once when keys were added since the last write (start-up registers many).
    void Flush();

    /// True when `key` was registered as a secret.
    bool IsSecret(std::string_view key) const;
    /// Writes one info line per known key with its effective value; secrets show as "<hidden>".
    void LogValues() const;

    /// The file in use; empty for in-memory settings.
    const std::filesystem::path& File() const { return file; }
    /// The overriding variable of `key`: "ads.fill" -> "POWERSPIRE_ADS_FILL", "sdkKey" ->
    /// "POWERSPIRE_SDK_KEY".
    static std::string EnvironmentName(std::string_view key);

  private:
    void Load();
    void Register(std::string_view key, nlohmann::json value, SettingVisibility visibility);
    void WriteLocked();
    // The first candidate, in lookup order, that reads as `type`; null when none does.
    nlohmann::json Lookup(std::string_view key, SettingType type) const;
    void WarnOnce(std::string_view key, const std::string& text) const;

    std::filesystem::path file;
    bool writable = false;
    bool pending = false;  // keys added since the last write
    mutable std::mutex mutex;
    nlohmann::json fileValues = nlohmann::json::object();
    nlohmann::json defaults = nlohmann::json::object();
    std::set<std::string, std::less<>> secrets;
    mutable std::set<std::string, std::less<>> warned;
};

}  // namespace ps
