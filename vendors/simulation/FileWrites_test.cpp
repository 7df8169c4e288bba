#include "vendors/simulation/FileWrites.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/json/JsonValue.h"
#include "vendors/simulation/SimulationFiles.h"

namespace vendors::simulation {
namespace {

class FileWritesTest : public ::testing::Test {
protected:
    FileWritesTest()
        : _folder(std::filesystem::temp_directory_path() /
                  ("file-writes-test-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          _files(_folder, "Test simulation", "state.json", "events.jsonl") {
        std::filesystem::remove_all(_folder);
    }
    ~FileWritesTest() override { std::filesystem::remove_all(_folder); }

    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // How a child that runs `write` with files limited to `limit` bytes ends: killed at the write that
    // reaches the limit (`kill`), else with the write's answer as its exit status (0: true).
    enum class End { Killed, Succeeded, Failed };
    static End RunLimited(off_t limit, bool kill, const std::function<bool()>& write) {
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, kill ? SIG_DFL : SIG_IGN);
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            const rlimit size{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
            ::setrlimit(RLIMIT_FSIZE, &size);
            ::_exit(write() ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
            return End::Killed;
        }
        return WEXITSTATUS(status) == 0 ? End::Succeeded : End::Failed;
    }

    std::filesystem::path _folder;
    SimulationFiles _files;
};

// Killed at every byte of the rewrite, or failing there, the state file holds the old state or the new
// one, whole.
TEST_F(FileWritesTest, AStateRewriteEndedAtAnyByteLeavesTheOldStateOrTheNew) {
    engine::JsonValue before = engine::JsonValue::MakeObject();
    before["user_id"] = "returning-player";
    before["launches"] = 41;
    _files.WriteState(before);
    const std::string old = Read(_files.StatePath());
    engine::JsonValue after = before;
    after["launches"] = 42;
    const std::string next = after.Dump(2);

    for (bool kill : {true, false}) {
        for (off_t limit = 0; limit <= static_cast<off_t>(next.size()); ++limit) {
            SCOPED_TRACE((kill ? "killed at byte " : "failing at byte ") + std::to_string(limit));
            const End end = RunLimited(limit, kill, [&] {
                std::string error;
                return ReplaceFile(_files.StatePath(), next, error);
            });
            const std::string now = Read(_files.StatePath());
            if (limit < static_cast<off_t>(next.size())) {
                EXPECT_EQ(end, kill ? End::Killed : End::Failed);
                EXPECT_EQ(now, old);
                const auto read = _files.ReadState("starting over");
                ASSERT_TRUE(read.has_value());
                EXPECT_EQ(read->Find("user_id")->AsString(), "returning-player");
            } else {
                EXPECT_EQ(end, End::Succeeded);
                EXPECT_EQ(now, next);
                _files.WriteState(before);
            }
        }
    }
}

// Killed at every byte of an appended line, the log keeps every earlier line and the next append cuts
// the torn one; a write that fails part way leaves nothing of its line and says so.
TEST_F(FileWritesTest, AnAppendEndedAtAnyByteLeavesOnlyWholeLines) {
    const std::string first = R"({"call":"first"})";
    const std::string line = R"({"call":"event","name":"level_start"})";
    for (bool kill : {true, false}) {
        for (off_t cut = 0; cut <= static_cast<off_t>(line.size()); ++cut) {
            SCOPED_TRACE((kill ? "killed after byte " : "failing after byte ") + std::to_string(cut));
            std::filesystem::remove_all(_folder);
            std::string error;
            ASSERT_TRUE(AppendLine(_files.EventsPath(), first, error)) << error;
            const off_t limit = static_cast<off_t>(first.size() + 1) + cut;
            const End end = RunLimited(limit, kill, [&] {
                std::string childError;
                return AppendLine(_files.EventsPath(), line, childError);
            });
            // The line and its newline never fit under the limit.
            EXPECT_EQ(end, kill ? End::Killed : End::Failed);
            if (!kill) {
                EXPECT_EQ(Read(_files.EventsPath()), first + "\n");
            }
            ASSERT_TRUE(AppendLine(_files.EventsPath(), R"({"call":"after"})", error)) << error;
            std::istringstream lines(Read(_files.EventsPath()));
            std::vector<std::string> whole;
            for (std::string text; std::getline(lines, text);) {
                EXPECT_NO_THROW(engine::JsonValue::Parse(text)) << text;
                whole.push_back(text);
            }
            ASSERT_GE(whole.size(), 2u);
            EXPECT_EQ(whole.front(), first);
            EXPECT_EQ(whole.back(), R"({"call":"after"})");
        }
    }
}

TEST_F(FileWritesTest, AFailedWriteIsLoggedAsAnError) {
    std::filesystem::create_directories(_folder);
    // A folder where the file belongs: neither the state nor the log can be written.
    std::filesystem::create_directories(_files.EventsPath());
    std::filesystem::create_directories(_files.StatePath().string() + ".tmp");
    engine::LogCapture log;
    _files.WriteState(engine::JsonValue::MakeObject());
    _files.AppendCall("event", engine::JsonValue::MakeObject());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Test simulation: cannot create"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Test simulation: cannot open"));
    EXPECT_FALSE(std::filesystem::exists(_files.StatePath()));
}

}  // namespace
}  // namespace vendors::simulation
