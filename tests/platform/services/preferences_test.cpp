#include "platform/log/log.h"
#include "platform/services/memory_preferences.h"
#include "platform/services/preference_transaction.h"
#include "platform/services/sqlite_preferences.h"
#include "support/read_all.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>

using namespace ps;

namespace fs = std::filesystem;
using ps::PreferenceStore;
using ps::SqlitePreferences;
using ps::test::ReadAll;
using ps::test::TempDir;

namespace {

// The directory is listed in no fixed order, so callers should rely on the number of matches and
// not on their sequence.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    return found;
}

// Runs one SQL text against a database file directly and returns the first column of each row.
std::vector<std::string> Query(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return rows;
    // The callback is a plain function pointer and cannot capture, so the list travels through the
    // void pointer. The result code is not looked at: after an SQL error the caller gets the rows
    // gathered so far.
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** columns, char**) {
            // SQLite passes a NULL column as a null pointer, from which no string may be built.
            static_cast<std::vector<std::string>*>(out)->push_back(columns[0] ? columns[0] : "NULL");
            // Any other value would stop the query after this row.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// One entry of the parameter list. The name becomes the end of the test's name, so it must be
// unique and made of characters that GoogleTest allows there.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const fs::path&)> make;
};

class PreferenceStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    // The order of these two matters: store is made from the path of dir, and it is destroyed
    // first, so its files are closed before the directory object goes.
    TempDir dir;
    std::unique_ptr<PreferenceStore> store = GetParam().make(dir.Path());
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreTest,
    ::testing::Values(
        StoreKind{"Memory", [](const fs::path&) { return std::make_unique<ps::MemoryPreferences>(); }},
        StoreKind{"Sqlite", [](const fs::path& d) { return std::make_unique<SqlitePreferences>(d); }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_P(PreferenceStoreTest, WrongKindOrMissingKeyGivesTheDefault) {
    store->SetString("PlayerData", "{}");
    store->SetInt("af_session", 3);
    store->SetFloat("volume", 0.5f);
    // There is no conversion between kinds. The int 3 read as a string gives "none" and not "3",
    // and the float 0.5 read as an int gives 7.
    EXPECT_EQ(store->GetInt("PlayerData", -1), -1);
    EXPECT_FLOAT_EQ(store->GetFloat("PlayerData", 2.0f), 2.0f);
    EXPECT_EQ(store->GetString("af_session", "none"), "none");
    EXPECT_FLOAT_EQ(store->GetFloat("af_session", 9.0f), 9.0f) << "an int is not read as a float";
    EXPECT_EQ(store->GetInt("volume", 7), 7);
    EXPECT_EQ(store->GetString("missing", "d"), "d");
    EXPECT_TRUE(store->HasKey("volume"));
    EXPECT_FALSE(store->HasKey("missing"));

    store->SetInt("PlayerData", 5);  // a set replaces the kind too
    EXPECT_EQ(store->GetInt("PlayerData"), 5);
    EXPECT_EQ(store->GetString("PlayerData", "gone"), "gone");
}

TEST_P(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
    store->SetString("a", "1");
    store->SetInt("b", 2);
    store->DeleteKey("a");
    // Deleting a key that was never set must leave the others alone.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->Save());
}

TEST_P(PreferenceStoreTest, KeysAndTextsAreDataNeverSql) {
    // Quotes, SQL text and pattern characters would break a statement or match too much if a key
    // were pasted into it.
    const std::string keys[] = {"it's", "\"quoted\"", "'); DROP TABLE prefs; --", "", "ключ ✓", "a%_b*"};
    // The length is given because a plain literal would end at the NUL: 3 characters, the NUL and
    // 6 more make 10.
    const std::string textWithNul("nul\0inside", 10);
    for (const std::string& key : keys) store->SetString(key, key + textWithNul);
    store->DeleteKey("a%");  // must not match "a%_b*" as a pattern
    // Reading in a second loop also shows that no key has overwritten another.
    for (const std::string& key : keys) EXPECT_EQ(store->GetString(key), key + textWithNul) << key;
}

TEST(SqlitePreferences, EveryKindSurvivesReopenExactly) {
    TempDir dir;
    // Far larger than one database page, so the value has to be spread over several.
    const std::string bigText(200000, 'x');
    {
        SqlitePreferences store(dir.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetString("text", "{\"Gold\":10}");
        store.SetString("big", bigText);
        store.SetString("empty", "");
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        // These floats lie at the edges of the range or have no exact decimal form. A database
        // real is a double, which can hold each of them without loss.
        store.SetFloat("third", 1.0f / 3.0f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("huge", std::numeric_limits<float>::max());
        store.SetFloat("negzero", -0.0f);
        // SQLite turns a NaN bound as a real into NULL, so this value cannot come back by the
        // plain route.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
    }  // no Save(): every set is already stored
    SqlitePreferences store(dir.Path());
    EXPECT_EQ(store.GetString("text"), "{\"Gold\":10}");
    EXPECT_EQ(store.GetString("big"), bigText);
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store.GetFloat("huge"), std::numeric_limits<float>::max());
    // Negative zero compares equal to zero, so the sign bit is looked at instead. The default is
    // positive, so a missing key would fail here.
    EXPECT_TRUE(std::signbit(store.GetFloat("negzero", 1.0f)));
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_FALSE(store.HasKey("deleted"));
}

TEST(SqlitePreferences, TableLayoutAndValueTypes) {
    TempDir dir;
    {
        SqlitePreferences store(dir.Path());
        store.SetString("s", "12");
        store.SetInt("i", 12);
        store.SetFloat("f", 12.0f);
    }
    const fs::path file = dir / "preferences.db";
    // SQLite keeps the statement as it was written, so even a change of spacing in the CREATE text
    // fails this comparison.
    EXPECT_EQ(
        Query(file, "SELECT sql FROM sqlite_master WHERE name = 'prefs'"),
        std::vector<std::string>{"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)"});
    // The value column has no declared type, so SQLite keeps what was bound: the text "12" stays
    // text and 12.0 stays real.
    EXPECT_EQ(Query(file, "SELECT key || ' ' || kind || ' ' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f float real", "i int integer", "s string text"}));
    // The journal mode is recorded in the file, so a fresh connection reports it too.
    EXPECT_EQ(Query(file, "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
}

TEST(SqlitePreferences, UnusableFilesAreMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"garbage",
         [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(5000, '\x7f'); }},
        {"foreign table",
         [](const fs::path& f) {
             Query(f, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 'b')");
         }},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 SqlitePreferences store(f.parent_path());
                 for (int i = 0; i < 200; ++i)
                     store.SetString("key" + std::to_string(i), std::string(500, 'v'));
             }
             Query(f, "PRAGMA wal_checkpoint(TRUNCATE)");
             std::fstream out(f, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(std::streamoff{4096} * 3);
             out << std::string(size_t{4096} * 4, '\x55');
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / "preferences.db";
        c.spoil(file);
        const std::string before = ReadAll(file);
        ps::log::Capture capture;
        {
            SqlitePreferences store(dir.Path());
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_FALSE(store.HasKey("key1"));
            store.SetInt("fresh", 1);
        }
        EXPECT_TRUE(capture.Contains("corrupt; kept as"));
        const auto aside = FilesStartingWith(dir.Path(), "preferences.db.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadAll(aside[0]) == before) << "the bad file is kept whole";
        EXPECT_EQ(SqlitePreferences(dir.Path()).GetInt("fresh"), 1);
    }
}

TEST(SqlitePreferences, NoUsableDirectoryFallsBackToMemory) {
    TempDir dir;
    ps::log::Capture capture;
    // The parent directory does not exist either, so no database can be opened at this path.
    SqlitePreferences store(dir / "missing" / "deeper");
    EXPECT_FALSE(store.IsPersistent());
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_FALSE(store.Save()) << "nothing is stored, and Save says so";
    EXPECT_TRUE(capture.Contains("kept in memory only"));
}

TEST(SqlitePreferences, AWriteThatFailsIsKeptAndSaveRetriesIt) {
    TempDir dir;
    SqlitePreferences store(dir.Path());
    store.SetString("PlayerData", "old");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "preferences.db").c_str(), &other), SQLITE_OK);
    // The open transaction on a second connection keeps the store from writing until the COMMIT
    // below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ps::log::Capture capture;
        store.SetString("PlayerData",
                        "new");  // the other connection holds the lock: fails after the busy wait
        EXPECT_TRUE(capture.Contains("Cannot store preference PlayerData"));
    }
    EXPECT_FALSE(store.AllStored());
    EXPECT_EQ(store.GetString("PlayerData"), "new") << "the cache keeps the newest value";
    // The lock has to go before Save, which would otherwise run into it again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.AllStored());
    // A new store has only the file to read from, so this shows that the value left the cache.
    EXPECT_EQ(SqlitePreferences(dir.Path()).GetString("PlayerData"), "new");
}

TEST(SqlitePreferences, ATransactionReachesTheFileWholeAtItsOutermostEnd) {
    TempDir dir;
    const fs::path file = dir / "preferences.db";
    SqlitePreferences store(dir.Path());
    store.SetInt("Gold", 500);
    const auto storedGold = [&] { return Query(file, "SELECT value FROM prefs WHERE key = 'Gold'"); };
    {
        ps::PreferenceTransaction purchase(store);
        store.SetInt("Gold", 300);
        {
            ps::PreferenceTransaction inner(store);
            store.SetString("Owned", "Chain");
        }
        EXPECT_EQ(store.GetInt("Gold"), 300) << "the store answers with its changes at once";
        EXPECT_EQ(storedGold(), std::vector<std::string>{"500"}) << "another reader sees none of it yet";
        EXPECT_TRUE(Query(file, "SELECT value FROM prefs WHERE key = 'Owned'").empty())
            << "an inner end commits nothing";
    }
    EXPECT_EQ(storedGold(), std::vector<std::string>{"300"});
    EXPECT_EQ(Query(file, "SELECT value FROM prefs WHERE key = 'Owned'"), std::vector<std::string>{"Chain"});
    EXPECT_TRUE(store.AllStored());
    SqlitePreferences reopened(dir.Path());
    EXPECT_EQ(reopened.GetString("Owned"), "Chain");
}

TEST(SqlitePreferences, RowsThatCannotBeReadAreCopiedAsideAndNeverLost) {
    // In each case kind and value no longer fit together: text marked as int, a kind the store
    // does not write, NULL, a blob, and 4294967296, which is 2^32 and too large for a 32-bit int.
    const char* spoils[] = {
        "UPDATE prefs SET kind = 'int' WHERE key = 'PlayerData'",
        "UPDATE prefs SET kind = 'blob' WHERE key = 'PlayerData'",
        "UPDATE prefs SET value = NULL WHERE key = 'PlayerData'",
        "UPDATE prefs SET value = x'00ff7b' WHERE key = 'PlayerData'",
        "UPDATE prefs SET kind = 'int', value = 4294967296 WHERE key = 'PlayerData'",
    };
    // The text stops before the condition, so the same columns can be read for the original row
    // and for its copy. With quote() a blob comes out as hex, so the comparison covers its bytes.
    const std::string row =
        "SELECT kind || '|' || typeof(value) || '|' || quote(value) FROM prefs WHERE key ";
    for (const char* spoil : spoils) {
        SCOPED_TRACE(spoil);
        TempDir dir;
        const fs::path file = dir / "preferences.db";
        // The temporary store is closed at the end of this statement, before Query changes the row
        // from outside.
        SqlitePreferences(dir.Path()).SetString("PlayerData", R"({"Gold":50,"level":4})");
        Query(file, spoil);
        const auto before = Query(file, row + "= 'PlayerData'");
        ASSERT_EQ(before.size(), 1u);
        {
            ps::log::Capture capture;
            SqlitePreferences store(dir.Path());
            EXPECT_FALSE(store.HasKey("PlayerData"));
            EXPECT_TRUE(capture.Contains("kept byte for byte as \"PlayerData.unreadable."));
            store.SetString("PlayerData", "{}");  // a new record may now take the key
        }
        SqlitePreferences again(dir.Path());  // the copy is not copied again
        // The list before has one row, so equality also means that two openings left exactly one
        // copy, with kind, type and value unchanged.
        EXPECT_EQ(Query(file, row + "LIKE 'PlayerData.unreadable.%'"), before);
        EXPECT_EQ(again.GetString("PlayerData"), "{}");
    }
}
