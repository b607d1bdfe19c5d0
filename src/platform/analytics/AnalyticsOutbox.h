#pragma once
// Custom events on their way to the analytics service, kept in SQLite under the data folder. An
// append returns once it is committed to the write-ahead log, so an event the game recorded
// survives the process being killed; it stays until a sink has taken it. Main thread only.
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class AnalyticsOutbox {
public:
    static constexpr const char* FILE_NAME = "analytics.sqlite3";
    // A text of an event longer than this is refused (std::invalid_argument), as is an event
    // with more than MAX_FIELDS fields.
    static constexpr size_t MAX_TEXT = 4096;
    static constexpr size_t MAX_FIELDS = 32;
    // Past this many waiting events the oldest are dropped (with a warning), so a service that
    // never answers cannot fill the phone.
    static constexpr long long MAX_WAITING = 10000;

    // Opens (creating when missing) `dir`/analytics.sqlite3; throws std::runtime_error naming
    // the file when SQLite refuses.
    explicit AnalyticsOutbox(const std::filesystem::path& dir);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    // Keeps the event; its number in the outbox.
    long long Append(const AnalyticsEvent& event);
    // The waiting events, oldest first, at most `limit`.
    std::vector<StoredAnalyticsEvent> Pending(size_t limit = 100);
    void Acknowledge(long long id);
    long long waiting();
    // Hands waiting events to the sink, oldest first, until it refuses one; how many it took.
    size_t Flush(AnalyticsSink& sink);

    const std::filesystem::path& File() const { return _file; }

    // The process-wide outbox in the data folder that PreferencesStore uses, opened on first use.
    static AnalyticsOutbox& Instance();
    static void Configure(const std::filesystem::path& dataDir);
    // The sink the process delivers to (none until a host integration installs one).
    static void InstallSink(std::shared_ptr<AnalyticsSink> sink);
    // Records a custom event: appended, then offered to the sink if there is one.
    static void Record(const AnalyticsEvent& event);

private:
    void Exec(const char* sql);
    [[noreturn]] void Fail(const char* what);
    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _insert = nullptr;
    sqlite3_stmt* _insertField = nullptr;
    sqlite3_stmt* _pending = nullptr;
    sqlite3_stmt* _fields = nullptr;
    sqlite3_stmt* _ack = nullptr;
    sqlite3_stmt* _count = nullptr;
};

}  // namespace platform
