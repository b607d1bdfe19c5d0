/*
 * Wraps one SQLite connection and the prepared statements that its reads, writes and deletes
 * reuse. The constructor sets up and checks the file; each operation then binds its key, steps its
 * statement and resets it on the way out. SQLite failures leave as std::runtime_error through
 * Fail. Instance creates the process-wide store through OpenOrRecover, in the folder last given to
 * Configure.
 */
#include "platform/PreferencesStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "platform/DataDir.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Another process (the player next to a playtest) may hold the write lock for a moment.
constexpr int BUSY_TIMEOUT_MS = 2000;

// dataDir may be set while store is null: Configure only notes the folder, and Instance opens the
// file.
struct Shared {
    std::filesystem::path dataDir;
    std::unique_ptr<PreferencesStore> store;
};

Shared& Global() {
    static Shared shared;
    return shared;
}

// Resets the statement however the caller leaves, so a throw cannot keep a read open.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // A reset keeps the bound values, so they are cleared separately.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

PreferencesStore::PreferencesStore(const std::filesystem::path& dir) : _file(dir / FILE_NAME) {
    // A failed open usually still yields a connection, which carries the error text and has to be
    // closed.
    const int rc = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A constructor that throws gets no destructor call, so the catch below has to release what
    // was opened.
    try {
        if (rc != SQLITE_OK) Fail("cannot open");
        sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
        // WAL lives in the file, but synchronous is per connection: set both on every open.
        sqlite3_stmt* mode = nullptr;
        if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
            Fail("cannot set WAL");
        const unsigned char* journal =
            sqlite3_step(mode) == SQLITE_ROW ? sqlite3_column_text(mode, 0) : nullptr;
        const bool wal = journal && std::string_view(reinterpret_cast<const char*>(journal)) == "wal";
        // The text belongs to the statement, so it is compared before this call frees it.
        sqlite3_finalize(mode);
        if (!wal) Fail("cannot switch to WAL");
        // A truncated or damaged file may still open: look before trusting it.
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(_db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
            Fail("cannot check");
        // quick_check answers with the single row "ok" when it finds nothing; otherwise the first
        // row describes a problem.
        const unsigned char* verdict =
            sqlite3_step(check) == SQLITE_ROW ? sqlite3_column_text(check, 0) : nullptr;
        const bool sound = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
        sqlite3_finalize(check);
        if (!sound) Fail("found damage in");
        Exec("PRAGMA synchronous=NORMAL");
        // The table must exist before the statements below are prepared, because preparing
        // resolves its name and columns.
        Exec(
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
            "WITHOUT ROWID");
        if (sqlite3_prepare_v2(_db, "SELECT value FROM preferences WHERE key = ?1", -1, &_get, nullptr) !=
                SQLITE_OK ||
            sqlite3_prepare_v2(_db,
                               "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                               -1, &_set, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(_db, "DELETE FROM preferences WHERE key = ?1", -1, &_delete, nullptr) !=
                SQLITE_OK)
            Fail("cannot prepare");
    } catch (...) {
        Close();
        throw;
    }
}

PreferencesStore::~PreferencesStore() {
    Close();
}

// Works on a half-built store, as SQLite accepts null in these calls. Statements go first:
// sqlite3_close refuses a connection that still has any.
void PreferencesStore::Close() {
    sqlite3_finalize(_get);
    sqlite3_finalize(_set);
    sqlite3_finalize(_delete);
    sqlite3_close(_db);
    _get = _set = _delete = nullptr;
    _db = nullptr;
}

void PreferencesStore::Fail(const char* what) {
    // Copied into a string because closing the connection frees SQLite's own text.
    const std::string reason = _db ? sqlite3_errmsg(_db) : "out of memory";
    throw std::runtime_error(std::string("preferences: ") + what + " " + _file.string() + ": " + reason);
}

void PreferencesStore::Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void PreferencesStore::BindKey(sqlite3_stmt* statement, std::string_view key) {
    // The length is passed because a string_view need not end in a null character.
    // SQLITE_TRANSIENT makes SQLite copy the key, so the view has to last only for this call.
    if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail("cannot bind a key for");
}

void PreferencesStore::Run(sqlite3_stmt* statement) {
    if (sqlite3_step(statement) != SQLITE_DONE) Fail("cannot write");
}

// Leaves value untouched when the key is missing. The key is the primary key, so there is at most
// one row and one step is enough.
bool PreferencesStore::Lookup(std::string_view key, long long& value) {
    ResetOnExit reset{_get};
    BindKey(_get, key);
    const int rc = sqlite3_step(_get);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) Fail("cannot read");
    value = sqlite3_column_int64(_get, 0);
    return true;
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) {
    long long value = 0;
    if (!Lookup(key, value)) return defaultValue;
    // The column holds 64-bit integers: a stored 3000000000 is above INT_MAX (2147483647) and
    // throws here instead of being cut down or replaced by the default.
    if (value < INT_MIN || value > INT_MAX)
        throw std::runtime_error("preferences: value of \"" + std::string(key) + "\" in " + _file.string() +
                                 " is out of integer range");
    return static_cast<int>(value);
}

bool PreferencesStore::HasKey(std::string_view key) {
    long long value = 0;
    return Lookup(key, value);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    ResetOnExit reset{_set};
    BindKey(_set, key);
    if (sqlite3_bind_int(_set, 2, value) != SQLITE_OK) Fail("cannot bind a value for");
    Run(_set);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    ResetOnExit reset{_delete};
    BindKey(_delete, key);
    Run(_delete);
}

void PreferencesStore::Configure(const std::filesystem::path& dataDir) {
    Shared& shared = Global();
    if (shared.dataDir == dataDir) return;
    // References handed out by earlier Instance calls end with this store; the next call opens the
    // new folder.
    shared.store.reset();
    shared.dataDir = dataDir;
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenOrRecover(const std::filesystem::path& dir) {
    try {
        return std::make_unique<PreferencesStore>(dir);
    } catch (const std::runtime_error& e) {
        // A damaged file is kept beside the new one for whoever wants to look, never written
        // over; the game goes on with defaults.
        const fs::path file = dir / FILE_NAME;
        const fs::path aside =
            dir / (std::string(FILE_NAME) + ".damaged-" + std::to_string(std::time(nullptr)));
        std::error_code ec;
        fs::rename(file, aside, ec);
        // When the file cannot be moved, the original error goes on to the caller and nothing is
        // replaced.
        if (ec) throw;
        // The log and shared-memory files belong to the damaged database and must leave with it,
        // or SQLite could take the old log for the new file's. Either may be absent, so a failed
        // rename is ignored.
        for (const char* tail : {"-wal", "-shm"}) {
            fs::path extra = file;
            extra += tail;
            fs::path extraAside = aside;
            extraAside += tail;
            fs::rename(extra, extraAside, ec);
        }
        engine::Log::Error("{}; it is kept as {} and the preferences start from their defaults", e.what(),
                           aside.filename().string());
        // A failure here is not caught again, so recovery is tried once.
        return std::make_unique<PreferencesStore>(dir);
    }
}

PreferencesStore& PreferencesStore::Instance() {
    Shared& shared = Global();
    // Resolve creates the folder the constructor needs. If opening throws, store stays null and
    // the next call tries again.
    if (!shared.store) shared.store = OpenOrRecover(DataDir::Resolve(shared.dataDir));
    return *shared.store;
}

}  // namespace platform
