#pragma once
// A preference store that lives in memory only (tests, tools, a fallback when no file can be used).
#include "platform/services/preference_store.h"
#include "platform/services/preference_values.h"

namespace ps {

class MemoryPreferences : public PreferenceStore {
  public:
    bool HasKey(std::string_view key) const override;
    bool HasString(std::string_view key) const override;
    bool CopyKey(std::string_view from, std::string_view to) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Nothing to store; always true.
    bool Save() override { return true; }

    /// Every key and value (for inspection in tests).
    const PreferenceMap& Values() const { return values; }

  private:
    PreferenceMap values;
};

}  // namespace ps
