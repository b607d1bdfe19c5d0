#pragma once
// Integer values by text key, kept in SQLite under the data folder. A write returns only once it
// is committed to the write-ahead log, so a value the game was told is stored survives the
// process being killed. Main thread only.
#include <filesystem>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferencesStore {
public:
    static constexpr const char* FILE_NAME = "preferences.sqlite3";

    // Opens (creating when missing) `dir`/preferences.sqlite3; `dir` must exist.
    // Throws std::runtime_error naming the file when SQLite refuses.
    explicit PreferencesStore(const std::filesystem::path& dir);
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0);
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return _file; }

    // The process-wide store, opened on first use in the configured folder (DataDir rules;
    // empty means the user's data folder). Configuring a different folder closes the open store.
    // A file that cannot be read or fails SQLite's check is reported (an error), renamed to
    // preferences.sqlite3.damaged-TIME and replaced by an empty store.
    static void Configure(const std::filesystem::path& dataDir);
    static PreferencesStore& Instance();
    static std::unique_ptr<PreferencesStore> OpenOrRecover(const std::filesystem::path& dir);

private:
    void Close();
    void Exec(const char* sql);
    void BindKey(sqlite3_stmt* statement, std::string_view key);
    void Run(sqlite3_stmt* statement);
    bool Lookup(std::string_view key, long long& value);
    [[noreturn]] void Fail(const char* what);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _get = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
};

}  // namespace platform
