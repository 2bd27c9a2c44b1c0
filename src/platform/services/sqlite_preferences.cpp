#include "platform/services/sqlite_preferences.h"

#include "platform/files/data_dir.h"
#include "platform/files/persistent_storage.h"
#include "platform/log/log.h"
#include "platform/time/kept_aside_stamp.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <vector>

namespace ps {
namespace fs = std::filesystem;
namespace {

// `value` has no declared type, so SQLite keeps the storage class it was bound with; ReadRow
// relies on that to check a row against its kind.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
// A plain INSERT, unlike the upsert: it fails when the target key exists instead of overwriting
// it. The value is copied inside SQLite, so its storage class and bytes survive even though this
// store cannot interpret them.
constexpr const char* kCopyRow =
    "INSERT INTO prefs(key, kind, value) SELECT ?1, kind, value FROM prefs WHERE key = ?2";
constexpr std::string_view kUnreadableMark = ".unreadable.";

bool IsCorruption(int rc) {
    // Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    // A foreign table layout shows up as SQLITE_ERROR when our statements are prepared.
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

const char* KindName(const PreferenceValue& value) {
    // Indexed by the variant's alternative, so the order must match PreferenceValue. These names
    // are also stored in the file and compared in ReadRow; changing one makes existing rows
    // unreadable.
    static constexpr const char* names[] = {"string", "int", "float"};
    return names[value.index()];
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, as SQLite asks, and the count keeps embedded
    // NULs. The view points into the statement's row and dies with the next step, reset or
    // finalize; SQL NULL gives an empty view.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                : std::string_view();
}

// One stored row as a value; false when the row is not one this store writes.
bool ReadRow(sqlite3_stmt* row, PreferenceValue& out) {
    const std::string_view kind = ColumnText(row, 1);
    const int type = sqlite3_column_type(row, 2);
    if (kind == "string" && type == SQLITE_TEXT) {
        out = std::string(ColumnText(row, 2));
        return true;
    }
    if (kind == "int" && type == SQLITE_INTEGER) {
        // Read as 64 bits first so that an out-of-range number is rejected rather than truncated:
        // 2147483648 makes the row unreadable.
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(value);
        return true;
    }
    if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
        out = static_cast<float>(sqlite3_column_double(row, 2));
        return true;
    }
    if (kind == "float" && type == SQLITE_NULL) {  // SQLite keeps NaN as NULL
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    return false;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes no copy, so the text must stay alive and unchanged until the statement
    // has run and its bindings are cleared.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds the kind (?2) and the value (?3) of the upsert.
int BindValue(sqlite3_stmt* statement, const PreferenceValue& value) {
    if (const int rc = BindText(statement, 2, KindName(value)); rc != SQLITE_OK) return rc;
    if (const auto* text = std::get_if<std::string>(&value)) return BindText(statement, 3, *text);
    if (const auto* number = std::get_if<std::int32_t>(&value))
        return sqlite3_bind_int(statement, 3, *number);
    // Every float is exactly representable as a double, so the value read back and narrowed is the
    // same.
    return sqlite3_bind_double(statement, 3, static_cast<double>(std::get<float>(value)));
}

}  // namespace

void SqlitePreferences::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Only a corrupt result earns a second attempt, after the file is moved away; other failures, such
// as a missing permission, leave it where it is. When no attempt succeeds, rows already loaded are
// dropped too, and the null handle makes later changes skip the database.
SqlitePreferences::SqlitePreferences(const fs::path& dataDir) : file(dataDir / kFileName) {
    OpenResult result = Open();
    if (result == OpenResult::Corrupt) {
        Close();
        MoveCorruptAside();
        result = Open();
    }
    if (result != OpenResult::Ok) {
        Close();
        values.clear();
        log::Error("Preferences are kept in memory only for this run: " + file.string() + " cannot be used");
    }
}

SqlitePreferences::~SqlitePreferences() {
    if (transactionDepth > 0) {
        log::Error("The preference store is closed inside a transaction; it is committed now");
        transactionDepth = 1;
        CommitTransaction();
    }
    Save();
    Close();
}

SqlitePreferences::OpenResult SqlitePreferences::Open() {
    auto fail = [&](int rc, const std::string& what) {
        // SQLite normally provides a handle even when opening fails, and its message says more
        // than the bare code; the code's text serves when there is none.
        log::Error("Cannot open the preference database " + file.string() + " (" + what +
                   "): " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        return IsCorruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    sqlite3_extended_result_codes(db, 1);
    // Waits up to 2000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
        // Owns the statement before any return, and the enclosing block finalizes it before the
        // table is created.
        Statement check(raw);
        if (rc != SQLITE_OK) return fail(rc, "check");
        rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return fail(rc, "check");
        // quick_check reports a sound database as a single row "ok"; otherwise its first row
        // describes a problem.
        if (ColumnText(raw, 0) != "ok") {
            log::Error("The preference database " + file.string() +
                       " fails its check: " + std::string(ColumnText(raw, 0)));
            return OpenResult::Corrupt;
        }
    }
    // Nothing is written before the file is known to be ours, so a foreign file is kept unchanged.
    rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create");
    const std::pair<Statement*, const char*> statements[] = {
        {&upsert, kUpsert}, {&remove, kDelete}, {&removeAll, kDeleteAll}};
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc == SQLITE_OK) continue;
        if ((rc & 0xff) == SQLITE_ERROR) {  // a prefs table of some other layout
            log::Error("The preference database " + file.string() +
                       " holds a foreign table: " + sqlite3_errmsg(db));
            return OpenResult::Corrupt;
        }
        return fail(rc, "prepare");
    }
    // WAL with synchronous=FULL makes every commit durable; where WAL is unavailable the rollback
    // journal stays, still with FULL.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, pragma);
    }
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
    Statement select(raw);
    if (rc != SQLITE_OK) return fail(rc, "read");
    std::vector<std::pair<std::string, std::string>> unreadableRows;  // key, kind
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        PreferenceValue value;
        if (ReadRow(raw, value)) {
            WritePreference(values, ColumnText(raw, 0), std::move(value));
        } else {
            // Only noted while the SELECT runs, since copying a row inserts into the very table
            // being read.
            unreadableRows.emplace_back(ColumnText(raw, 0), ColumnText(raw, 1));
            unreadable.emplace(ColumnText(raw, 0));
        }
    }
    if (rc != SQLITE_DONE) return fail(rc, "read");
    // Ends the read before the copies are written. By now `values` and `unreadable` know all
    // loaded keys, which the search for a free copy name depends on.
    select.reset();
    for (const auto& [key, kind] : unreadableRows) KeepUnreadable(key, kind);
    return OpenResult::Ok;
}

void SqlitePreferences::KeepUnreadable(const std::string& key, const std::string& kind) {
    const std::string what = "The preference " + key + " (kind \"" + kind + "\") cannot be read as its kind";
    if (key.find(kUnreadableMark) != std::string::npos) {  // already a kept copy: leave it
        log::Warning(what + "; it is a kept copy and stays as it is");
        return;
    }
    std::string copy = key + std::string(kUnreadableMark) + KeptAsideStamp();
    while (values.count(copy) || unreadable.count(copy)) copy += '+';
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, kCopyRow, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK) rc = BindText(raw, 1, copy);
    if (rc == SQLITE_OK) rc = BindText(raw, 2, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) {
        unreadable.insert(copy);
        log::Error(what + "; kept byte for byte as \"" + copy + "\"");
        return;
    }
    held.insert(key);
    log::Error(what + " and cannot be copied aside (" + sqlite3_errmsg(db) +
               "); it is left unchanged for this run");
}

void SqlitePreferences::Close() {
    // Statements are finalized before their connection is closed; the null handle then marks the
    // store as memory only. Calling this again does nothing.
    upsert.reset();
    remove.reset();
    removeAll.reset();
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

void SqlitePreferences::MoveCorruptAside() {
    // A failed Open may have loaded some rows already; they must not mix with those of the next
    // database.
    values.clear();
    const DirectoryResult moved = MoveAside(file, "corrupt");
    if (!moved) {
        log::Error("Cannot move the corrupt preference database aside: " + moved.error);
        return;
    }
    std::error_code ec;
    // The write-ahead log belongs to the file just moved. Left in place, it would sit beside the
    // new database under the name SQLite looks for.
    const fs::path wal = file.string() + "-wal";
    if (fs::exists(wal, ec)) {
        const DirectoryResult walMoved = MoveAside(wal, "corrupt");
        if (!walMoved) log::Error("Cannot move the corrupt preference journal aside: " + walMoved.error);
    }
    fs::remove(file.string() + "-shm", ec);  // an index of the journal, rebuilt on open
    log::Error("The preference database was corrupt; kept as " + moved.path.string() + ", starting empty");
}

// Runs a bound write statement once and readies it for reuse whatever the result. Clearing the
// bindings matters because they point at the caller's memory.
bool SqlitePreferences::Step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) {
        NoteStorageWritten();
        return true;
    }
    log::Error("Cannot store preference " + std::string(what) + ": " + sqlite3_errmsg(db));
    return false;
}

// Writes the key's present state, not a particular change: absent from `values` means delete the
// row, otherwise upsert it. If setting 3 and then 5 both failed, one later call stores 5.
bool SqlitePreferences::Store(std::string_view key) {
    const auto it = values.find(key);
    sqlite3_stmt* s = it == values.end() ? remove.get() : upsert.get();
    int rc = BindText(s, 1, key);
    if (rc == SQLITE_OK && it != values.end()) rc = BindValue(s, it->second);
    if (rc != SQLITE_OK) {  // e.g. a value beyond SQLite's size limit
        log::Error("Cannot store preference " + std::string(key) + ": " + sqlite3_errstr(rc));
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return false;
    }
    return Step(s, key);
}

// Replaces the table's whole content with `values` in one transaction, so a failure midway leaves
// the earlier rows in place. BEGIN IMMEDIATE takes the write lock up front rather than at the
// first statement.
bool SqlitePreferences::StoreAll() {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        log::Error(std::string("Cannot store preferences: ") + sqlite3_errmsg(db));
        return false;
    }
    bool ok = Step(removeAll.get(), "(all)");
    for (auto it = values.begin(); ok && it != values.end(); ++it) ok = Store(it->first);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    // `ok` is still true only when COMMIT itself failed; Step and Store have logged their own
    // failures.
    if (ok) log::Error(std::string("Cannot store preferences: ") + sqlite3_errmsg(db));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqlitePreferences::Persist(std::string_view key) {
    if (!db) return;
    if (held.count(key)) {  // an unreadable row that could not be copied aside is never overwritten
        unstored.emplace(key);
        return;
    }
    if (Store(key)) {
        if (auto it = unstored.find(key); it != unstored.end()) unstored.erase(it);
        if (inTransaction && !uncommitted.count(key)) uncommitted.emplace(key);
    } else {
        unstored.emplace(key);
    }
}

void SqlitePreferences::BeginTransaction() {
    if (transactionDepth++ > 0 || !db) return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        inTransaction = true;
        return;
    }
    log::Error(std::string("Cannot begin a preference transaction (") + sqlite3_errmsg(db) +
               "); its changes are stored one by one");
}

bool SqlitePreferences::CommitTransaction() {
    if (transactionDepth == 0) {
        log::Error("A preference transaction was ended that was not begun");
        return false;
    }
    if (--transactionDepth > 0 || !inTransaction) return true;
    inTransaction = false;
    // A failed write may have ended the transaction already (SQLite rolls back on a full disk).
    const bool rolledBack = sqlite3_get_autocommit(db) != 0;
    if (!rolledBack && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        uncommitted.clear();
        NoteStorageWritten();
        return true;
    }
    log::Error(std::string("Cannot commit preference changes: ") +
               (rolledBack ? "a write inside them failed" : sqlite3_errmsg(db)) +
               "; they are kept and every later save retries them");
    if (!rolledBack) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const std::string& key : uncommitted) unstored.insert(key);
    uncommitted.clear();
    return false;
}

void SqlitePreferences::Set(std::string_view key, PreferenceValue value) {
    WritePreference(values, key, std::move(value));
    Persist(key);
}

bool SqlitePreferences::AllStored() const {
    // False in a memory-only run as well, since nothing there reaches the file.
    return db && unstored.empty() && !unstoredDeleteAll;
}

bool SqlitePreferences::HasString(std::string_view key) const {
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second);
}

bool SqlitePreferences::CopyKey(std::string_view from, std::string_view to) {
    const auto it = values.find(from);
    if (it == values.end()) return false;
    // The value is copied before Set moves it into the map, leaving the source entry intact.
    Set(to, PreferenceValue(it->second));
    return true;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
    return ReadPreference(values, key, std::string(defaultValue));
}

std::int32_t SqlitePreferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return ReadPreference(values, key, defaultValue);
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
    return ReadPreference(values, key, defaultValue);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
    // Bypasses Set to reuse the held string's buffer instead of building a new value.
    WritePreferenceText(values, key, value);
    Persist(key);
}

void SqlitePreferences::SetInt(std::string_view key, std::int32_t value) {
    Set(key, value);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    const auto it = values.find(key);
    if (it == values.end()) return;
    // Erased before Persist, which takes the missing entry as an order to delete the row.
    values.erase(it);
    Persist(key);
}

void SqlitePreferences::DeleteAll() {
    values.clear();
    // Clearing the whole table supersedes pending single-key writes, and it also removes the
    // unreadable rows and their copies, so no key needs holding back any more.
    unstored.clear();
    unreadable.clear();
    held.clear();
    if (!db) return;
    // If the delete fails, old rows are still in the file; the flag makes Save rewrite the table
    // rather than retry single keys.
    unstoredDeleteAll = !Step(removeAll.get(), "(all)");
}

bool SqlitePreferences::Save() {
    if (!db) return false;
    if (unstoredDeleteAll) {
        if (!StoreAll()) return false;
        unstoredDeleteAll = false;
        unstored.clear();
        return true;
    }
    if (unstored.empty()) return true;
    BeginTransaction();
    bool ok = true;
    for (auto it = unstored.begin(); ok && it != unstored.end();) {
        if (held.count(*it) || !Store(*it)) {
            ok = false;
            break;
        }
        if (inTransaction) uncommitted.insert(*it);
        it = unstored.erase(it);
    }
    return CommitTransaction() && ok && unstored.empty();
}

}  // namespace ps
