#pragma once
// A preference store in memory whose saves all fail: what the game meets when the disk is full.
#include "platform/services/memory_preferences.h"

namespace ps {

class RefusingPreferences final : public PreferenceStore {
  public:
    bool HasKey(std::string_view key) const override { return kept.HasKey(key); }
    bool HasString(std::string_view key) const override { return kept.HasString(key); }
    bool CopyKey(std::string_view from, std::string_view to) override { return kept.CopyKey(from, to); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return kept.GetString(key, defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override {
        return kept.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return kept.GetFloat(key, defaultValue);
    }
    void SetString(std::string_view key, std::string_view value) override { kept.SetString(key, value); }
    void SetInt(std::string_view key, std::int32_t value) override { kept.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { kept.SetFloat(key, value); }
    void DeleteKey(std::string_view key) override { kept.DeleteKey(key); }
    void DeleteAll() override { kept.DeleteAll(); }
    bool Save() override { return false; }
    bool AllStored() const override { return false; }

  private:
    MemoryPreferences kept;
};

}  // namespace ps
