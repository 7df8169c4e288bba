#include "engine/prefs/Preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path File() const { return _dir / "prefs.sqlite"; }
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
        std::ifstream in(_dir / "prefs.sqlite-wal", std::ios::binary);
        std::vector<unsigned char> wal((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
        if (wal.size() < 32) {
            return 0;
        }
        auto word = [&](std::size_t at) {
            return (std::uint32_t{wal[at]} << 24) | (std::uint32_t{wal[at + 1]} << 16) |
                   (std::uint32_t{wal[at + 2]} << 8) | std::uint32_t{wal[at + 3]};
        };
        std::uint32_t pageSize = word(8);
        std::uint32_t salt1 = word(16);
        std::uint32_t salt2 = word(20);
        int commits = 0;
        for (std::size_t at = 32; at + 24 + pageSize <= wal.size(); at += 24 + pageSize) {
            if (word(at + 8) != salt1 || word(at + 12) != salt2) {
                break;
            }
            if (word(at + 4) != 0) {
                ++commits;
            }
        }
        return commits;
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

    // A key keeps the type it was written with: reading it as another type gives the default.
    EXPECT_EQ(prefs.GetInt("name", -1), -1);
    EXPECT_EQ(prefs.GetString("count", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("count", 2.5f), 2.5f);
    prefs.SetString("count", "now text");
    EXPECT_EQ(prefs.GetInt("count", -1), -1);
    EXPECT_EQ(prefs.GetString("count"), "now text");

    prefs.DeleteKey("count");
    EXPECT_FALSE(prefs.HasKey("count"));
    prefs.DeleteKey("never-set");
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
    EXPECT_FALSE(prefs.HasKey("volume"));
}

TEST_F(PreferencesTest, SavedStateSurvivesReopenAndUnsavedChangesDoNot) {
    const std::string odd = "quote ' and \"; DROP TABLE prefs; --";
    {
        Preferences prefs(_dir);
        prefs.SetInt("kept", 1);
        prefs.SetInt("deleted", 2);
        prefs.SetString(odd, odd);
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

    prefs.DeleteAll();
    prefs.SetInt("after-clear", 1);
    ASSERT_TRUE(prefs.Save());
    Preferences reopened(_dir);
    EXPECT_FALSE(reopened.HasKey("kept"));
    EXPECT_EQ(reopened.GetInt("after-clear"), 1);
}

TEST_F(PreferencesTest, EachSaveIsOneTransaction) {
    Preferences prefs(_dir);
    int before = CommitsInLog();
    for (int i = 0; i < 1000; ++i) {
        prefs.SetInt("key" + std::to_string(i), i);
    }
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(CommitsInLog(), before + 1);

    ASSERT_TRUE(prefs.Save());  // nothing changed: nothing written
    EXPECT_EQ(CommitsInLog(), before + 1);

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

    ASSERT_TRUE(prefs.Save());
    Preferences reopened(_dir);
    EXPECT_EQ(reopened.GetInt("a"), 2);
    EXPECT_EQ(reopened.GetInt("b"), 3);
}

TEST_F(PreferencesTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string goodDatabase;
    {
        Preferences prefs(_dir);
        for (int i = 0; i < 200; ++i) {
            prefs.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        ASSERT_TRUE(prefs.Save());
    }
    {
        std::ifstream in(File(), std::ios::binary);
        goodDatabase.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_GT(goodDatabase.size(), 8192u);
    }
    struct Case {
        const char* name;
        std::string content;
    };
    std::string scrambled = goodDatabase;
    for (std::size_t i = 4096; i < 4096 + 64; ++i) {  // the header of the second page
        scrambled[i] = static_cast<char>(i * 7);
    }
    const Case cases[] = {
        {"not a database", "this is not a database file, it is just some text that happens to be here"},
        {"truncated", goodDatabase.substr(0, 5000)},
        {"scrambled page", scrambled},
    };
    for (const Case& c : cases) {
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
            EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read")) << c.name;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "prefs.sqlite.broken-")) << c.name;
            prefs.SetInt("fresh", 1);
            EXPECT_TRUE(prefs.Save()) << c.name;
        }
        auto broken = BrokenFiles();
        ASSERT_EQ(broken.size(), 1u) << c.name;
        std::ifstream kept(broken[0], std::ios::binary);
        std::string keptContent((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(keptContent, c.content) << c.name;
        Preferences reopened(_dir);
        EXPECT_EQ(reopened.GetInt("fresh"), 1) << c.name;
    }
}

TEST_F(PreferencesTest, UnwritableDataFolderKeepsPreferencesInMemoryAndSaysSo) {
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
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            Preferences prefs(_dir);
            for (int i = 0; i < KEYS; ++i) {
                prefs.SetInt("k" + std::to_string(i), generation);
            }
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) {
                _exit(3);
            }
            prefs.Save();
            _exit(0);
        }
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
            if (!ec && size > 32 && (size - 32) / 4120 >= threshold) {
                break;
            }
            exited = waitpid(child, &status, WNOHANG) == child;
        }
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }

        Preferences prefs(_dir);
        int first = prefs.GetInt("k0", -1);
        if (threshold == UINTMAX_MAX) {
            EXPECT_EQ(first, generation);
        } else {
            EXPECT_TRUE(first == generation || first == generation - 1) << first;
        }
        int mismatches = 0;
        for (int i = 0; i < KEYS; ++i) {
            mismatches += prefs.GetInt("k" + std::to_string(i), -1) != first ? 1 : 0;
        }
        EXPECT_EQ(mismatches, 0) << "generation " << generation;
        // Bring every key to this generation for the next round.
        for (int i = 0; i < KEYS; ++i) {
            prefs.SetInt("k" + std::to_string(i), generation);
        }
        ASSERT_TRUE(prefs.Save());
    }
}

}  // namespace
}  // namespace engine
