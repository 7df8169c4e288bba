/*
 * Checks the preferences store from outside, through its public calls, the log lines it emits and
 * the bytes it leaves on disk. Each test works in its own temporary folder, which the fixture
 * creates and removes, and the usual path is to set values, save, open a second store on the same
 * folder and compare. Where the store's own view is not enough, the tests read SQLite's
 * write-ahead log directly, open a second SQLite connection, or plant damaged files. Loss of
 * access and sudden death are staged in forked children, so that lowered rights, limits and kills
 * do not touch the test process.
 */
#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path File() const { return _dir / "prefs.sqlite"; }
    // Lists the databases that were moved aside. Their kept write-ahead logs share the prefix and
    // are left out, so one damaged store counts as one entry.
    std::vector<fs::path> BrokenFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dir)) {
            std::string name = entry.path().filename().string();
            if (name.rfind("prefs.sqlite.broken-", 0) == 0 && name.find("-wal") == std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // Commits recorded in the write-ahead log: valid frames whose header carries a database size.
    int CommitsInLog() const {
        // A missing log leaves the vector empty and counts as 0 commits. SQLite normally removes
        // the log when the last connection closes, so the store has to be open while this is
        // called.
        std::ifstream in(_dir / "prefs.sqlite-wal", std::ios::binary);
        std::vector<unsigned char> wal((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        // The log starts with a 32-byte header; anything shorter holds no frames.
        if (wal.size() < 32) {
            return 0;
        }
        // Numbers in the log are big-endian: the bytes 00 00 10 00 give 4096.
        auto word = [&](std::size_t at) {
            return (std::uint32_t{wal[at]} << 24) | (std::uint32_t{wal[at + 1]} << 16) |
                   (std::uint32_t{wal[at + 2]} << 8) | std::uint32_t{wal[at + 3]};
        };
        std::uint32_t pageSize = word(8);
        std::uint32_t salt1 = word(16);
        std::uint32_t salt2 = word(20);
        int commits = 0;
        // Each frame is a 24-byte header and one page, so with 4096-byte pages frames start at 32,
        // 4152, 8272 and so on. The bound leaves out a frame that is cut short and keeps the
        // header reads inside the buffer.
        for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
            // Frames left over from before the log was restarted carry other salts than the file
            // header, so the first mismatch ends the current content.
            if (word(at + 8) != salt1 || word(at + 12) != salt2) {
                break;
            }
            // Only the last frame of a transaction has a nonzero database size here, so a save of
            // many pages still counts once.
            if (word(at + 4) != 0) {
                ++commits;
            }
        }
        return commits;
    }

    std::string FileBytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // A store of 200 texts, closed cleanly.
    void WriteStore() const {
        // The store is closed when this function returns, so callers can copy or replace the file.
        // The values alone take 200 * 100 = 20000 bytes, which spreads them over several pages.
        Preferences prefs(_dir);
        for (int i = 0; i < 200; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        ASSERT_TRUE(prefs.Save());
    }

    // Runs SQL on the store file without Preferences.
    void Sql(const std::string& sql) const {
        // A failed ASSERT leaves only this helper, not the calling test, though the test is still
        // marked as failed.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
            << (message != nullptr ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    fs::path _dir;
};

TEST_F(PreferencesTest, ValuesByNameWithTheirOwnTypes) {
    Preferences prefs(_dir);
    EXPECT_FALSE(prefs.HasKey("count"));
    EXPECT_EQ(prefs.GetInt("count"), 0);
    EXPECT_EQ(prefs.GetInt("count", 7), 7);
    EXPECT_EQ(prefs.GetString("name", "none"), "none");

    prefs.SetInt("count", 3);
    prefs.SetString("name", "Tom");
    prefs.SetFloat("volume", 0.75f);
    EXPECT_TRUE(prefs.HasKey("count"));
    EXPECT_EQ(prefs.GetInt("count", 7), 3);
    EXPECT_EQ(prefs.GetString("name"), "Tom");
    EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);

    // A key keeps the type it was written with: reading it as another type gives the default, with a
    // warning naming the key (once per key).
    {
        // Four mismatched reads give two warnings: one for \"name\", read twice, and one for
        // \"count\", read once as a text and once as a float.
        LogCapture log;
        EXPECT_EQ(prefs.GetInt("name", -1), -1);
        EXPECT_EQ(prefs.GetInt("name", -1), -1);
        EXPECT_EQ(prefs.GetString("count", "d"), "d");
        EXPECT_EQ(prefs.GetFloat("count", 2.5f), 2.5f);
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "key \"name\" holds a text, not an integer"));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "key \"count\" holds an integer, not a text"));
    }
    // A write replaces the type along with the value, so the integer read that gave 3 before now
    // falls back to its default.
    prefs.SetString("count", "now text");
    EXPECT_EQ(prefs.GetInt("count", -1), -1);
    EXPECT_EQ(prefs.GetString("count"), "now text");

    // Set in reverse name order to show that the result is sorted. \"P.c\" shares only the first
    // letter with the prefix and must stay out.
    prefs.SetInt("P/b", 1);
    prefs.SetString("P/a", "x");
    prefs.SetString("P.c", "x");
    EXPECT_EQ(prefs.KeysWithPrefix("P/"), (std::vector<std::string>{"P/a", "P/b"}));

    prefs.DeleteKey("count");
    EXPECT_FALSE(prefs.HasKey("count"));
    prefs.DeleteKey("never-set");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_FALSE(prefs.HasKey("volume"));
}

TEST_F(PreferencesTest, SavedStateSurvivesReopenAndUnsavedChangesDoNot) {
    // Used as both key and value: pasted into an SQL statement as it stands, its quotes would end
    // the literal early.
    const std::string odd = "quote ' and \"; DROP TABLE prefs; --";
    {
        Preferences prefs(_dir);
        prefs.SetInt("kept", 1);
        prefs.SetInt("deleted", 2);
        prefs.SetString(odd, odd);
        // The length is explicit because a plain C string would end at the NUL: 3 + 1 + 6 = 10
        // characters. The empty key is an ordinary key too.
        prefs.SetString("", std::string("nul\0inside", 10));
        prefs.SetInt("min", INT32_MIN);
        ASSERT_TRUE(prefs.Save());
        prefs.DeleteKey("deleted");
        prefs.SetInt("kept", 10);
        ASSERT_TRUE(prefs.Save());
        prefs.SetInt("unsaved", 5);  // no Save: lost, as on a crash
    }
    Preferences prefs(_dir);
    EXPECT_EQ(prefs.GetInt("kept"), 10);
    EXPECT_FALSE(prefs.HasKey("deleted"));
    EXPECT_EQ(prefs.GetString(odd), odd);
    EXPECT_EQ(prefs.GetString(""), std::string("nul\0inside", 10));
    EXPECT_EQ(prefs.GetInt("min"), INT32_MIN);
    EXPECT_FALSE(prefs.HasKey("unsaved"));

    // Clearing and then setting within one save has to keep that order: the old keys go, the key
    // set afterwards stays.
    prefs.DeleteAll();
    prefs.SetInt("after-clear", 1);
    ASSERT_TRUE(prefs.Save());
    // Opened while the first store is still open, so what it reads must come from Save() and not
    // from closing.
    Preferences reopened(_dir);
    EXPECT_FALSE(reopened.HasKey("kept"));
    EXPECT_EQ(reopened.GetInt("after-clear"), 1);
}

TEST_F(PreferencesTest, EachSaveIsOneTransaction) {
    Preferences prefs(_dir);
    // Opening the store may itself have committed something, so the checks count from here rather
    // than from zero.
    int before = CommitsInLog();
    for (int i = 0; i < 1000; ++i) {
        prefs.SetInt("key" + std::to_string(i), i);
    }
    ASSERT_TRUE(prefs.Save());
    // One commit for 1000 keys; a transaction per key would raise the count by 1000.
    EXPECT_EQ(CommitsInLog(), before + 1);

    ASSERT_TRUE(prefs.Save());  // nothing changed: nothing written
    EXPECT_EQ(CommitsInLog(), before + 1);

    // A deletion and a write made between two saves must share one commit as well.
    prefs.DeleteKey("key1");
    prefs.SetString("key2", "two");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(CommitsInLog(), before + 2);
}

TEST_F(PreferencesTest, ASaveThatCannotWriteKeepsItsChangesForTheNextSave) {
    Preferences prefs(_dir);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes SQLite's write lock at once without changing anything, so the save below finds the
    // database locked by another connection.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.SetInt("a", 2);
    prefs.SetInt("b", 3);
    {
        LogCapture log;
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "save failed"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No setter is called since the failed save, so the values 2 and 3 can reach the file only if
    // that save kept its changes pending.
    ASSERT_TRUE(prefs.Save());
    Preferences reopened(_dir);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideExactlyAsItWasAndTheStoreStartsEmpty) {
    WriteStore();
    const std::string goodDatabase = FileBytes(File());
    // Makes sure there are at least two whole 4096-byte pages, which the cut at 5000 and the
    // overwritten range from 4096 to 4159 rely on.
    ASSERT_GT(goodDatabase.size(), 8192u);
    // The same store kept by a rollback journal: opening it in write-ahead mode would rewrite its header.
    Sql("PRAGMA journal_mode=DELETE");
    const std::string rollbackDatabase = FileBytes(File());
    // Byte 18 of an SQLite header is the write version: 1 for a rollback journal, 2 for
    // write-ahead logging.
    ASSERT_EQ(rollbackDatabase[18], 1);
    const auto scramble = [](std::string bytes) {
        for (std::size_t i = 4096; i < 4096 + 64; ++i) {  // the header of the second page
            // The cast keeps the low byte: 4096 * 7 = 28672 becomes 0, and the next position gives
            // 7.
            bytes[i] = static_cast<char>(i * 7);
        }
        return bytes;
    };
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"not a database", "this is not a database file, it is just some text that happens to be here"},
        {"truncated", goodDatabase.substr(0, 5000)},
        {"scrambled page", scramble(goodDatabase)},
        {"scrambled page, rollback journal", scramble(rollbackDatabase)},
    };
    for (const Case& c : cases) {
        // Removes the previous case's database, side files and kept copy, so that exactly one
        // broken file can be expected below.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        {
            std::ofstream out(File(), std::ios::binary);
            out << c.content;
        }
        LogCapture log;
        {
            Preferences prefs(_dir);
            EXPECT_FALSE(prefs.HasKey("key0")) << c.name;
            EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read")) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.sqlite.broken-")) << c.name;
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save()) << c.name;
        }
        auto broken = BrokenFiles();
        ASSERT_EQ(broken.size(), 1u) << c.name;
        // Compared inside EXPECT_TRUE so that a failure prints the case name instead of the binary
        // contents.
        EXPECT_TRUE(FileBytes(broken[0]) == c.content) << c.name << ": the kept copy differs";
        Preferences reopened(_dir);
        EXPECT_EQ(reopened.GetInt("fresh"), 1) << c.name;
    }
}

// The write-ahead log of a damaged store is kept beside the kept copy, also when the process ended
// between the two renames of the move aside: the next start finishes that move under the same name.
TEST_F(PreferencesTest, ADamagedStoreIsKeptWithItsWriteAheadLogEvenAfterAnInterruptedMove) {
    const std::string database = "this is not a database file, it is just some text that happens to be here";
    const std::string log = "the last saves, still in the write-ahead log";
    const fs::path interrupted = _dir / "prefs.sqlite.broken-20260101T000000Z";
    struct Case {
        const char* name;
        bool moveEndedAfterTheLog;
    };
    for (const Case& c : {Case{"damaged with its log", false}, Case{"move ended after the log", true}}) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the store opens it.
        std::ofstream(File(), std::ios::binary) << database;
        // In the second case the log already has its kept name while the database still has its
        // normal one, which is the state between the two renames.
        std::ofstream(c.moveEndedAfterTheLog ? fs::path(interrupted.string() + "-wal")
                                             : fs::path(File().string() + "-wal"),
                      std::ios::binary)
            << log;
        {
            LogCapture capture;
            Preferences prefs(_dir);
            EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot be read")) << c.name;
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save()) << c.name;
        }
        const auto broken = BrokenFiles();
        ASSERT_EQ(broken.size(), 1u) << c.name;
        // Only the interrupted move has a name known in advance; otherwise the store picks one
        // from the time.
        if (c.moveEndedAfterTheLog) {
            EXPECT_EQ(broken[0], interrupted) << c.name;
        }
        EXPECT_EQ(FileBytes(broken[0]), database) << c.name;
        EXPECT_EQ(FileBytes(broken[0].string() + "-wal"), log) << c.name;
        EXPECT_EQ(Preferences(_dir).GetInt("fresh"), 1) << c.name;
    }
}

// A store that cannot be opened for lack of room or permission, or because a side file cannot be made,
// is not damaged: the run keeps its preferences in memory, the file stays byte for byte as it was, and
// the next start reads all of it.
TEST_F(PreferencesTest, UnreachableStoreIsLeftAsItWasAndReadInFullByTheNextStart) {
    struct Case {
        const char* name;
        std::function<void()> block;    // in the test, before the start
        std::function<void()> inChild;  // in the starting process, before it opens the store
        std::function<void()> unblock;  // in the test, after the start
    };
    const fs::path wal = _dir / "prefs.sqlite-wal";
    const auto asNobody = [] {
        // Root passes permission checks regardless of mode bits, so a child started as root gives
        // up its rights first. An ordinary user is already bound by the bits. The exit code 20
        // makes a failed switch show up as a failed case.
        if (geteuid() == 0 && setuid(65534) != 0) {
            _exit(20);
        }
    };
    const Case cases[] = {
        {"a folder where the write-ahead log belongs", [&] { fs::create_directories(wal / "x"); }, [] {},
         [&] { fs::remove_all(wal); }},
        {"no room for the side files", [] {},
         [] {
             // Going over the file size limit normally kills the process with this signal;
             // ignored, the write fails with an error the store can handle.
             signal(SIGXFSZ, SIG_IGN);
             rlimit limit{0, 0};
             if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                 _exit(21);
             }
         },
         [] {}},
        {"no permission on the file",
         [&] {
             // Others may still list and enter the folder, so the mode of the file itself is what
             // blocks the child.
             fs::permissions(_dir, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
             fs::permissions(File(), fs::perms::none);
         },
         asNobody,
         [&] {
             fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
             fs::permissions(_dir, fs::perms::owner_all);
         }},
        {"read-only folder",
         [&] {
             // The file stays open to everyone, so what fails here is creating side files next to
             // it.
             fs::permissions(File(), fs::perms::all);
             fs::permissions(_dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                       fs::perms::others_exec);
         },
         asNobody, [&] { fs::permissions(_dir, fs::perms::owner_all); }},
    };
    for (const Case& c : cases) {
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WriteStore();
        // Taken before block(), which may remove the right to read the file.
        const std::string before = FileBytes(File());
        c.block();
        // The user switch and the size limit cannot be undone by an ordinary process, so they are
        // confined to a child.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            c.inChild();
            LogCapture log;
            int result = 0;
            {
                Preferences prefs(_dir);
                prefs.SetInt("new", 1);
                prefs.Save();
                // Either the store was read (and only saves fail), or it is kept in memory, said in one
                // line.
                const bool read = prefs.GetString("key199") == std::string(100, 'x');
                std::size_t openLines = 0;
                for (const auto& entry : log.Entries()) {
                    openLines += entry.message.find("leaves the file as it is") != std::string::npos ? 1 : 0;
                }
                // Reads as (read || openLines == 1) ? 0 : 1, so the log line matters only when the
                // old values were not loaded.
                result = read || openLines == 1 ? 0 : 1;
            }
            // Leaves without returning into the test framework, which would otherwise run the
            // fixture's TearDown and further tests in the child too. The store's scope has ended
            // by now, so its destructor has run.
            _exit(result);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Runs before the assertion on the exit status, because an early return would leave a
        // folder that TearDown may be unable to remove.
        c.unblock();
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
        EXPECT_TRUE(BrokenFiles().empty()) << c.name;
        // Has to be compared before the next store opens the file.
        EXPECT_TRUE(FileBytes(File()) == before) << c.name << ": the file was changed";

        LogCapture log;
        Preferences next(_dir);
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.name;
        int kept = 0;
        for (int i = 0; i < 200; ++i) {
            kept += next.GetString("key" + std::to_string(i)) == std::string(100, 'x') ? 1 : 0;
        }
        EXPECT_EQ(kept, 200) << c.name;
    }
}

TEST_F(PreferencesTest, AnIntegerBeyondThirtyTwoBitsReadsAsTheNearestWithAWarning) {
    {
        Preferences prefs(_dir);
        prefs.SetInt("small", 5);
        ASSERT_TRUE(prefs.Save());
    }
    // SetInt takes an int, so values this wide can only be put in by SQL. 1099511627776 is 2^40,
    // while the largest 32-bit integer is 2^31 - 1. The store is saved and closed first so that
    // the table exists.
    Sql("INSERT INTO prefs VALUES ('big', 1, 1099511627776), ('low', 1, -1099511627776)");
    LogCapture log;
    Preferences prefs(_dir);
    EXPECT_EQ(prefs.GetInt("big"), INT_MAX);
    EXPECT_EQ(prefs.GetInt("low"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("small"), 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "key \"big\" holds 1099511627776"));
    // One warning each for \"big\" and \"low\", none for \"small\".
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST_F(PreferencesTest, UnwritableDataFolderKeepsPreferencesInMemoryAndSaysSo) {
    // A regular file stands where the data folder should be, so nothing can be created below it,
    // whatever rights the test runs with.
    fs::path blocker = _dir / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    LogCapture log;
    Preferences prefs(blocker);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory only"));
    prefs.SetInt("a", 1);
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not saved"));
}

// A process killed in the middle of Save() leaves the file in the state of one whole save.
TEST_F(PreferencesTest, KilledDuringSaveLeavesTheOldOrTheNewState) {
    // Large enough for one save to span many log pages, which gives the kill thresholds below
    // something to hit.
    constexpr int KEYS = 10000;
    {
        Preferences prefs(_dir);
        for (int i = 0; i < KEYS; ++i) {
            prefs.SetInt("k" + std::to_string(i), 0);
        }
        ASSERT_TRUE(prefs.Save());
    }
    for (int generation = 1; generation <= 4; ++generation) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // No store is open in the parent at this point, since an SQLite connection must not be
        // carried across a fork; the child opens its own.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Preferences prefs(_dir);
            for (int i = 0; i < KEYS; ++i) {
                prefs.SetInt("k" + std::to_string(i), generation);
            }
            char byte = 1;
            // Sent after the setters and just before Save(), so the parent starts watching the log
            // when the save is about to begin.
            if (write(ready[1], &byte, 1) != 1) {
                _exit(3);
            }
            prefs.Save();
            _exit(0);
        }
        // With the parent's copy of the write end closed, the read below returns 0 if the child
        // dies early, instead of waiting forever.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        // Kill once the commit has written some pages to the log: after 1, 8 and 20 pages, and (last
        // round) not before the child has finished.
        const std::uintmax_t killAfter[] = {1, 8, 20, UINTMAX_MAX};
        const std::uintmax_t threshold = killAfter[generation - 1];
        const fs::path wal = _dir / "prefs.sqlite-wal";
        int status = 0;
        bool exited = false;
        while (!exited) {
            std::error_code ec;
            std::uintmax_t size = fs::file_size(wal, ec);
            // A log frame takes 24 + 4096 = 4120 bytes after the 32-byte header, so a size of
            // 32992 means (32992 - 32) / 4120 = 8 pages. A log that does not exist yet sets ec and
            // the polling goes on. The last threshold cannot be reached, so that round ends only
            // when the child exits.
            if (!ec && size > 32 && (size - 32) / 4120 >= threshold) {
                break;
            }
            exited = waitpid(child, &status, WNOHANG) == child;
        }
        // A child already collected by waitpid must not be signalled, as its process id may belong
        // to another process by then.
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }

        Preferences prefs(_dir);
        // The default -1 is no valid generation, so a lost \"k0\" fails the check below as well.
        int first = prefs.GetInt("k0", -1);
        if (threshold == UINTMAX_MAX) {
            EXPECT_EQ(first, generation);
        } else {
            EXPECT_TRUE(first == generation || first == generation - 1) << first;
        }
        int mismatches = 0;
        for (int i = 0; i < KEYS; ++i) {
            // Comparing every key with \"k0\" exposes a half-applied save, which would leave both
            // generations in the file.
            mismatches += prefs.GetInt("k" + std::to_string(i), -1) != first ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0) << "generation " << generation;
        // Bring every key to this generation for the next round.
        for (int i = 0; i < KEYS; ++i) {
            prefs.SetInt("k" + std::to_string(i), generation);
        }
        // The next round accepts only its own generation or the one before. If round 2 was killed
        // early and left 1 in the file, round 3 would fail without this save, as it expects 2 or
        // 3.
        ASSERT_TRUE(prefs.Save());
    }
}

}  // namespace
}  // namespace engine
