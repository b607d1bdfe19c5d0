/*
 * Checks that integer preferences survive reopening, damaged files and a killed writer, and how
 * the data folder is chosen. A store opened directly on a file that is no database throws, while
 * the shared store, set with Configure and reached through Instance, moves the damaged file aside
 * and starts empty. Tests that check what was kept close or kill the first store and read through
 * a new one, so the values come from disk.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "platform/DataDir.h"
#include "platform/PreferencesStore.h"

namespace fs = std::filesystem;
using platform::DataDir;
using platform::PreferencesStore;

namespace {
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs at the same time out of each other's
        // folders.
        _dir = fs::temp_directory_path() / ("zv-prefs-" + std::to_string(getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override {
        // Points the shared store away from the folder before the folder is deleted.
        PreferencesStore::Configure({});
        fs::remove_all(_dir);
    }
    fs::path _dir;
};

// Runs one statement on its own connection and returns the first column of the first row, or
// SQLite's error text, so a failure shows up in the comparison.
std::string Pragma(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a missing file is an error instead of a new empty
    // database.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
        out = sqlite3_errmsg(db);
    // The statement must be finalized first, because sqlite3_close refuses while one is open.
    // Finalizing null does nothing, which covers a failed prepare.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}
}  // namespace

TEST_F(PreferencesTest, ValuesSurviveReopeningAndKeysAreTakenLiterally) {
    // Keys that would break a query built as text, and the game's own keys.
    const std::string keys[] = {
        "HasBeenShowChestPanel", "it's", "a\"; DROP TABLE preferences; --", "宝箱", "", "%_"};
    {
        PreferencesStore store(_dir);
        EXPECT_FALSE(store.HasKey("HasBeenShowChestPanel"));
        EXPECT_EQ(store.GetInt("HasBeenShowChestPanel", 0), 0);
        // A different default comes back as given, so the read before it did not store its own.
        EXPECT_EQ(store.GetInt("HasBeenShowChestPanel", -9), -9);
        int v = 1;
        // Key i gets the value i + 1; the first is overwritten with 42 below, so the loop after
        // reopening starts at 1.
        for (const auto& k : keys) store.SetInt(k, v++);
        store.SetInt("limits", INT_MIN);
        store.SetInt("HasBeenShowChestPanel", 42);  // overwrite
        store.SetInt("gone", 5);
        store.DeleteKey("gone");
        // Deleting a key that does not exist is not an error.
        store.DeleteKey("never-there");
    }
    PreferencesStore store(_dir);
    EXPECT_EQ(store.GetInt("HasBeenShowChestPanel", 0), 42);
    for (int i = 1; i < 6; ++i) {
        EXPECT_TRUE(store.HasKey(keys[i]));
        EXPECT_EQ(store.GetInt(keys[i], 0), i + 1) << keys[i];
    }
    EXPECT_FALSE(store.HasKey("%"));  // no pattern matching on keys
    EXPECT_EQ(store.GetInt("limits", 0), INT_MIN);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("gone", 3), 3);
    // WAL mode is recorded in the database file, so this separate connection sees it too.
    EXPECT_EQ(Pragma(store.File(), "PRAGMA journal_mode"), "wal");
}

TEST_F(PreferencesTest, AFileThatIsNoDatabaseFailsLoudly) {
    std::FILE* f = std::fopen((_dir / PreferencesStore::FILE_NAME).c_str(), "w");
    std::fputs("this is not a database, just some text that is long enough to have a header", f);
    std::fclose(f);
    try {
        PreferencesStore store(_dir);
        FAIL() << "opened a broken file";
    } catch (const std::runtime_error& e) {
        // The message must name the file, so whoever reads it knows which one is broken.
        EXPECT_NE(std::string(e.what()).find(PreferencesStore::FILE_NAME), std::string::npos) << e.what();
    }
}

// The shared store sets a damaged file aside and starts from defaults: a file of text, and a real
// store cut short.
TEST_F(PreferencesTest, ADamagedFileIsReportedKeptAsideAndReplacedByDefaults) {
    fs::create_directories(_dir / "cut");
    {
        // Fills the file with 200 rows and closes it, so that cutting it in half removes real
        // data.
        PreferencesStore store(_dir / "cut");
        for (int i = 0; i < 200; ++i) store.SetInt("key" + std::to_string(i), i);
    }
    for (const fs::path& dir : {_dir / "text", _dir / "cut"}) {
        fs::create_directories(dir);
        const fs::path file = dir / PreferencesStore::FILE_NAME;
        if (dir.filename() == "text") {
            std::FILE* f = std::fopen(file.c_str(), "w");
            std::fputs("this is not a database, just some text that is long enough to have a header", f);
            std::fclose(f);
        } else {
            // Without its log the database cannot get back from there what the cut removes.
            // Removing a file that is not there is no error.
            fs::remove(dir / (std::string(PreferencesStore::FILE_NAME) + "-wal"));
            fs::resize_file(file, fs::file_size(file) / 2);
        }
        // Marks the log for this folder, so the message from the first round is not counted in the
        // second.
        const size_t before = engine::LogCapture::Lines().size();
        PreferencesStore::Configure(dir);
        // In the cut store key5 had been written, so its absence shows that the new store took
        // over nothing.
        EXPECT_FALSE(PreferencesStore::Instance().HasKey("key5")) << dir;
        // The replacement must accept writes, not just open.
        PreferencesStore::Instance().SetInt("fresh", 1);
        EXPECT_EQ(engine::LogCapture::ExpectFailures("the preferences start from their defaults", before), 1)
            << dir;
        int aside = 0;
        // Counts the files set aside, leaving out a write-ahead log that was kept along with its
        // database.
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".damaged-") != std::string::npos &&
                e.path().extension() != ".sqlite3-wal")
                ++aside;
        EXPECT_GE(aside, 1) << dir;
        PreferencesStore::Configure({});
    }
}

TEST_F(PreferencesTest, TheSharedStoreOpensInTheConfiguredFolder) {
    PreferencesStore::Configure(_dir / "a");
    PreferencesStore::Instance().SetInt("k", 1);
    // The folder did not exist before; the shared store made it.
    EXPECT_TRUE(fs::exists(_dir / "a" / PreferencesStore::FILE_NAME));
    PreferencesStore::Configure(_dir / "b");
    EXPECT_FALSE(PreferencesStore::Instance().HasKey("k"));
    PreferencesStore::Configure(_dir / "a");
    // Going back to the first folder finds its value again, so each folder keeps a store of its
    // own.
    EXPECT_EQ(PreferencesStore::Instance().GetInt("k", 0), 1);
}

TEST_F(PreferencesTest, DataDirFollowsTheChosenFolderThenXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied now, because setenv may invalidate the pointers getenv returned. After this the
    // pointers only tell whether a variable was set at all.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("XDG_DATA_HOME", (_dir / "xdg").c_str(), 1);
    setenv("HOME", (_dir / "home").c_str(), 1);
    EXPECT_EQ(DataDir::Resolve(_dir / "chosen" / "deep"), _dir / "chosen" / "deep");
    EXPECT_EQ(DataDir::Resolve(), _dir / "xdg" / "zevivor");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // not absolute: ignored
    EXPECT_EQ(DataDir::Resolve(), _dir / "home" / ".local" / "share" / "zevivor");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataDir::Resolve(), _dir / "home" / ".local" / "share" / "zevivor");
    for (const char* made : {"chosen/deep", "xdg/zevivor", "home/.local/share/zevivor"})
        EXPECT_TRUE(fs::is_directory(_dir / made)) << made;
    // An ignored relative path must not leave a folder in the working directory either.
    EXPECT_FALSE(fs::exists("relative"));
    // A plain file stands where the folder should be, so Resolve cannot create it and must throw.
    std::FILE* f = std::fopen((_dir / "file").c_str(), "w");
    std::fclose(f);
    EXPECT_THROW(DataDir::Resolve(_dir / "file"), std::runtime_error);

    // A variable that was not set is removed again rather than set to an empty text, which would
    // be a different state.
    if (oldXdg)
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// A writer is killed in the middle of its writes, several times over the same file. Every write it
// acknowledged must be there afterwards, and the file must open clean.
TEST_F(PreferencesTest, AWriterKilledMidWriteLosesNoAcknowledgedValue) {
    int next = 0;  // values are unique across rounds, so a stale row cannot pass for a fresh one
    for (int round = 0; round < 5; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            // An exception must not leave this block: the child is a copy of the test process and
            // would carry on with the rest of the tests.
            try {
                PreferencesStore store(_dir);
                for (int v = next;; ++v) {
                    store.SetInt("key" + std::to_string(v), v);
                    store.SetInt("last", v);
                    // Sent after both writes have returned, so a number v in the pipe vouches for
                    // its own key and for "last". The exit codes 3 and 2 tell a failed pipe from a
                    // failed store.
                    if (write(pipeFds[1], &v, sizeof v) != sizeof v) _exit(3);
                }
            } catch (...) {
                _exit(2);
            }
        }
        // Only the child may hold the write end, or the last read loop would wait forever for the
        // pipe to close.
        close(pipeFds[1]);
        // Kill at a different depth each round, while the child is busy writing.
        const int killAfter = 50 + 37 * round;
        // The limit grows from 50 reports in the first round to 87, 124, 161 and 198.
        int acked = -1, v = 0, count = 0;
        while (count < killAfter && read(pipeFds[0], &v, sizeof v) == sizeof v) acked = v, ++count;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // Anything still in the pipe was acknowledged before the kill.
        while (read(pipeFds[0], &v, sizeof v) == sizeof v) acked = v;
        close(pipeFds[0]);
        // A child that left through _exit did not die in the middle of its writes, so the round
        // would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "writer ended early, status " << status;
        // Values rise by one from next, so 50 reports in the first round mean at least 49 was
        // acknowledged.
        ASSERT_GE(acked, next + killAfter - 1);

        // Run before the store is reopened, so the file is checked as the killed writer left it,
        // apart from SQLite's own recovery.
        EXPECT_EQ(Pragma(_dir / PreferencesStore::FILE_NAME, "PRAGMA integrity_check"), "ok");
        PreferencesStore store(_dir);
        for (int i = next; i <= acked; ++i)
            ASSERT_EQ(store.GetInt("key" + std::to_string(i), -1), i) << "round " << round;
        // May be ahead of acked, when the kill fell between storing "last" and reporting it.
        EXPECT_GE(store.GetInt("last", -1), acked);
        // Continues after the stored value rather than after acked, so a value written but not
        // reported is not used again.
        next = store.GetInt("last", -1) + 1;
    }
}
