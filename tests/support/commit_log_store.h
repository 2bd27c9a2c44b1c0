#pragma once
// A preference store in memory that keeps what storage would hold after each commit, as a durable
// store commits: every change outside a transaction is one commit, a transaction is one at its end.
// A test reads `commits` to see whether a change reached storage whole.
#include <string>
#include <vector>

#include "platform/services/memory_preferences.h"
#include "platform/services/preference_values.h"

namespace ps::test {

class CommitLogStore final : public PreferenceStore {
  public:
    /// What storage holds after each commit, in order.
    std::vector<PreferenceMap> commits;
    /// The stored value of `key` at commit `index` ("" when absent).
    std::string TextAt(size_t index, const std::string& key) const {
        return ReadPreference(commits.at(index), key, std::string());
    }

    bool HasKey(std::string_view key) const override { return memory.HasKey(key); }
    bool HasString(std::string_view key) const override { return memory.HasString(key); }
    bool CopyKey(std::string_view from, std::string_view to) override {
        const bool copied = memory.CopyKey(from, to);
        if (copied) Changed();
        return copied;
    }
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override {
        return memory.GetString(key, fallback);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const override {
        return memory.GetInt(key, fallback);
    }
    float GetFloat(std::string_view key, float fallback = 0.0f) const override {
        return memory.GetFloat(key, fallback);
    }
    void SetString(std::string_view key, std::string_view value) override {
        memory.SetString(key, value);
        Changed();
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        memory.SetInt(key, value);
        Changed();
    }
    void SetFloat(std::string_view key, float value) override {
        memory.SetFloat(key, value);
        Changed();
    }
    void DeleteKey(std::string_view key) override {
        memory.DeleteKey(key);
        Changed();
    }
    void DeleteAll() override {
        memory.DeleteAll();
        Changed();
    }
    bool Save() override { return true; }
    void BeginTransaction() override { ++depth; }
    bool CommitTransaction() override {
        if (--depth == 0 && dirty) Commit();
        return true;
    }

  private:
    void Changed() {
        dirty = true;
        if (depth == 0) Commit();
    }
    void Commit() {
        dirty = false;
        commits.push_back(memory.Values());
    }

    MemoryPreferences memory;
    int depth = 0;
    bool dirty = false;
};

}  // namespace ps::test
