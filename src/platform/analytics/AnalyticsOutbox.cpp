/*
 * Queues events in two SQLite tables, one row per event and one per field, tied by the event's id.
 * Append checks an event and writes it in one transaction; Pending reads events back in id order;
 * Flush hands them to a sink and removes each one taken through Acknowledge. Record does the
 * append and the flush on the shared outbox. The prepared statements are reused, so each use
 * resets its statement before binding or stepping.
 */
#include "platform/analytics/AnalyticsOutbox.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8Check.h"
#include "platform/DataDir.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// The sink is held apart from the outbox, so Configure can close the outbox without losing it.
struct Shared {
    fs::path dataDir;
    std::unique_ptr<AnalyticsOutbox> outbox;
    std::shared_ptr<AnalyticsSink> sink;
};

Shared& Global() {
    static Shared shared;
    return shared;
}

// The limit counts bytes, not characters: 2049 two-byte letters make 4098 bytes and are refused.
void CheckText(const std::string& text, const char* what) {
    if (text.size() > AnalyticsOutbox::MAX_TEXT)
        throw std::invalid_argument(std::string("an analytics ") + what + " longer than 4096 bytes");
    if (!engine::IsValidUtf8(text))
        throw std::invalid_argument(std::string("an analytics ") + what + " that is not UTF-8");
}

void Bind(sqlite3_stmt* s, int index, const std::string& text) {
    // Append has passed each text through CheckText, so the length is at most 4096 and fits an
    // int.
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Column(sqlite3_stmt* s, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, index));
    // The byte count is read after the text, the order SQLite asks for. A NULL column gives an
    // empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, index))) : std::string();
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(const fs::path& dir) : _file(dir / FILE_NAME) {
    if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        Fail("cannot open");
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");  // with WAL: a commit survives the process, not a power cut
    // Set per connection. Deleting an event relies on it to remove the event's fields through the
    // cascade.
    Exec("PRAGMA foreign_keys=ON");
    // AUTOINCREMENT keeps the ids of deleted events from being reused, so id order stays the order
    // of appending.
    Exec(
        "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
        "created INTEGER NOT NULL DEFAULT (strftime('%s','now')))");
    // position preserves the caller's field order and lets one event carry the same key twice.
    Exec(
        "CREATE TABLE IF NOT EXISTS fields (event INTEGER NOT NULL REFERENCES events(id) ON DELETE CASCADE, "
        "position INTEGER NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (event, position))");
    const auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        if (sqlite3_prepare_v2(_db, sql, -1, out, nullptr) != SQLITE_OK) Fail("cannot prepare");
    };
    prepare("INSERT INTO events (name) VALUES (?1)", &_insert);
    prepare("INSERT INTO fields (event, position, key, value) VALUES (?1, ?2, ?3, ?4)", &_insertField);
    prepare("SELECT id, name FROM events ORDER BY id LIMIT ?1", &_pending);
    prepare("SELECT key, value FROM fields WHERE event = ?1 ORDER BY position", &_fields);
    prepare("DELETE FROM events WHERE id = ?1", &_ack);
    prepare("SELECT COUNT(*) FROM events", &_count);
}

AnalyticsOutbox::~AnalyticsOutbox() {
    // Statements are finalized first, since sqlite3_close refuses a connection that still has any.
    for (sqlite3_stmt* s : {_insert, _insertField, _pending, _fields, _ack, _count}) sqlite3_finalize(s);
    sqlite3_close(_db);
}

void AnalyticsOutbox::Exec(const char* sql) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
}

void AnalyticsOutbox::Fail(const char* what) {
    const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    throw std::runtime_error(_file.string() + ": " + what + ": " + why);
}

long long AnalyticsOutbox::Append(const AnalyticsEvent& event) {
    // The checks all come before the transaction, so a refused event writes nothing.
    CheckText(event.name, "event name");
    if (event.name.empty()) throw std::invalid_argument("an analytics event needs a name");
    if (event.fields.size() > MAX_FIELDS)
        throw std::invalid_argument("an analytics event with more than 32 fields");
    for (const auto& [key, value] : event.fields) {
        CheckText(key, "field name");
        CheckText(value, "field value");
    }
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway
    // through the event.
    Exec("BEGIN IMMEDIATE");
    try {
        sqlite3_reset(_insert);
        Bind(_insert, 1, event.name);
        if (sqlite3_step(_insert) != SQLITE_DONE) Fail("cannot append");
        // Read before the fields go in, because each field insert changes the last row id.
        const long long id = sqlite3_last_insert_rowid(_db);
        int position = 0;
        for (const auto& [key, value] : event.fields) {
            sqlite3_reset(_insertField);
            sqlite3_bind_int64(_insertField, 1, id);
            sqlite3_bind_int(_insertField, 2, position++);
            Bind(_insertField, 3, key);
            Bind(_insertField, 4, value);
            if (sqlite3_step(_insertField) != SQLITE_DONE) Fail("cannot append a field");
        }
        Exec("COMMIT");
        // Counting scans the table, so it is done only at every 256th id. In a new file with
        // nothing delivered, id 9984 passes and id 10240 finds 10240 waiting, which drops 1000 and
        // leaves 9240.
        if (id % 256 == 0 && waiting() > MAX_WAITING) {
            engine::Log::Warn("analytics: more than {} events wait for delivery; dropping the oldest",
                              MAX_WAITING);
            Exec("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT 1000)");
        }
        return id;
    } catch (...) {
        // A failure before COMMIT takes back the event row together with its fields. The
        // rollback's own result is ignored, so the caller sees the first error.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<StoredAnalyticsEvent> AnalyticsOutbox::Pending(size_t limit) {
    std::vector<StoredAnalyticsEvent> out;
    sqlite3_reset(_pending);
    sqlite3_bind_int64(_pending, 1, static_cast<long long>(limit));
    while (sqlite3_step(_pending) == SQLITE_ROW) {
        StoredAnalyticsEvent e;
        e.id = sqlite3_column_int64(_pending, 0);
        e.event.name = Column(_pending, 1);
        out.push_back(std::move(e));
    }
    // Fields are read by one query per event, after the list of events is complete.
    for (StoredAnalyticsEvent& e : out) {
        sqlite3_reset(_fields);
        sqlite3_bind_int64(_fields, 1, e.id);
        while (sqlite3_step(_fields) == SQLITE_ROW)
            e.event.fields.emplace_back(Column(_fields, 0), Column(_fields, 1));
    }
    return out;
}

void AnalyticsOutbox::Acknowledge(long long id) {
    sqlite3_reset(_ack);
    sqlite3_bind_int64(_ack, 1, id);
    // Deleting an id that is not there also ends in SQLITE_DONE, so acknowledging twice is no
    // error.
    if (sqlite3_step(_ack) != SQLITE_DONE) Fail("cannot acknowledge");
}

long long AnalyticsOutbox::waiting() {
    sqlite3_reset(_count);
    if (sqlite3_step(_count) != SQLITE_ROW) Fail("cannot count");
    return sqlite3_column_int64(_count, 0);
}

size_t AnalyticsOutbox::Flush(AnalyticsSink& sink) {
    size_t taken = 0;
    // One batch of at most 100, Pending's default; further events wait for a later call. The batch
    // is a copy, so deleting rows inside the loop does not disturb it.
    for (const StoredAnalyticsEvent& e : Pending()) {
        // Stopping at a refusal keeps the order: the refused event comes first next time.
        if (!sink.Deliver(e)) break;
        // Removed only after delivery, so a process killed between the two steps delivers this
        // event again.
        Acknowledge(e.id);
        ++taken;
    }
    return taken;
}

void AnalyticsOutbox::Configure(const fs::path& dataDir) {
    Shared& shared = Global();
    if (shared.outbox && shared.dataDir == dataDir) return;
    shared.outbox.reset();
    shared.dataDir = dataDir;
}

AnalyticsOutbox& AnalyticsOutbox::Instance() {
    Shared& shared = Global();
    if (!shared.outbox) shared.outbox = std::make_unique<AnalyticsOutbox>(DataDir::Resolve(shared.dataDir));
    return *shared.outbox;
}

void AnalyticsOutbox::InstallSink(std::shared_ptr<AnalyticsSink> sink) {
    // A null sink turns delivery off, and events then stay in the outbox.
    Global().sink = std::move(sink);
}

void AnalyticsOutbox::Record(const AnalyticsEvent& event) {
    AnalyticsOutbox& outbox = Instance();
    outbox.Append(event);
    // Older waiting events are offered first, so the new one may not be reached in this call.
    if (const std::shared_ptr<AnalyticsSink>& sink = Global().sink) outbox.Flush(*sink);
}

}  // namespace platform
