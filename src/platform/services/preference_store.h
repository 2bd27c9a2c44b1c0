#pragma once
// The persistent key/value store of texts, 32-bit integers and floats (the engine's preferences).
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

/// Keys are any text, compared exactly. A value has one kind; a get of another kind, or of a missing
/// key, returns the default. Main thread only.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    /// True when the key holds a value of any kind.
    virtual bool HasKey(std::string_view key) const = 0;
    /// True when the key holds a text.
    virtual bool HasString(std::string_view key) const = 0;
    /// Copies the value of `from`, with its kind, to `to`; false when `from` is missing.
    virtual bool CopyKey(std::string_view from, std::string_view to) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;

    /// Each set replaces the key's value and kind.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    /// Removes the key; nothing happens when it is missing.
    virtual void DeleteKey(std::string_view key) = 0;
    /// Removes every key.
    virtual void DeleteAll() = 0;
    /// Makes sure every change so far is stored; true when it is.
    virtual bool Save() = 0;
    /// True when every change so far is stored (no failed write waits for a retry). A store that
    /// only ever lives in memory counts as stored.
    virtual bool AllStored() const { return true; }

    /// Groups the changes made until the matching CommitTransaction into one commit: storage holds
    /// all of them or none. Groups nest; only the outermost one commits. Inside a group Save stores
    /// into it and the commit makes it durable. A store that keeps nothing on disk ignores groups.
    /// Use PreferenceTransaction rather than calling these by hand.
    virtual void BeginTransaction() {}
    /// Ends a group; the outermost end commits it. False when the commit failed: its changes stay in
    /// the store's values and every later Save retries them.
    virtual bool CommitTransaction() { return true; }
};

}  // namespace ps
