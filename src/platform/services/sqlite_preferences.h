#pragma once
// Preferences kept in one SQLite file, preferences.db in the data directory. Every set is committed
// at once and durably, or with the others of its transaction (BEGIN IMMEDIATE ... COMMIT); all values
// are read once at open into a cache that answers the gets.
#include "platform/services/preference_store.h"
#include "platform/services/preference_values.h"

#include <filesystem>
#include <memory>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace ps {

class SqlitePreferences final : public PreferenceStore {
  public:
    static constexpr const char* kFileName = "preferences.db";

    /// Opens or creates <dataDir>/preferences.db; never throws. A row that cannot be read as its kind
    /// (an unknown kind, a value of another type) is copied byte for byte, with its kind, to
    /// "<key>.unreadable.<local time>" and logged; when that copy fails the row is never overwritten
    /// this run. A corrupt or foreign file is logged,
    /// moved aside as preferences.db.corrupt-<UTC time> and the store starts empty. When no database
    /// can be used at all the store keeps values in memory only (see IsPersistent).
    explicit SqlitePreferences(const std::filesystem::path& dataDir);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    bool HasKey(std::string_view key) const override;
    bool HasString(std::string_view key) const override;
    bool CopyKey(std::string_view from, std::string_view to) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    /// Sets and deletes are written through at once. A failed write is logged, kept in the cache and
    /// retried by Save().
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Retries every write that failed, in one commit; true when nothing is left unstored.
    bool Save() override;
    void BeginTransaction() override;
    bool CommitTransaction() override;
    /// False while a write has failed and not yet succeeded, or when kept in memory only.
    bool AllStored() const override;

    /// False when the store runs in memory only because the database could not be opened.
    bool IsPersistent() const { return db != nullptr; }
    const std::filesystem::path& File() const { return file; }

  private:
    enum class OpenResult { Ok, Corrupt, Failed };
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    OpenResult Open();
    void Close();
    void MoveCorruptAside();
    bool Store(std::string_view key);    // writes the cached value (or its absence)
    bool StoreAll();                     // replaces the table with the cache
    void Persist(std::string_view key);  // Store, remembering a failure for Save()
    void Set(std::string_view key, PreferenceValue value);
    bool Step(sqlite3_stmt* statement, std::string_view what);
    void KeepUnreadable(const std::string& key, const std::string& kind);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    Statement upsert, remove, removeAll;
    PreferenceMap values;
    std::set<std::string, std::less<>> unstored;  // keys whose last write failed
    bool unstoredDeleteAll = false;
    std::set<std::string, std::less<>> unreadable;   // rows not in the cache, by key
    std::set<std::string, std::less<>> held;         // unreadable rows that could not be copied aside
    int transactionDepth = 0;                        // nested BeginTransaction calls
    bool inTransaction = false;                      // the outermost one began in SQLite
    std::set<std::string, std::less<>> uncommitted;  // written in the open transaction
};

}  // namespace ps
