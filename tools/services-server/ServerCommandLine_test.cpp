#include "tools/services-server/ServerCommandLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

namespace tools {
namespace {

TEST(ServerCommandLine, ParsesEveryOption) {
    const auto cl =
        ServerCommandLine::Parse({"--port", "8123", "--token", "t0k", "--config", "doc.json", "--db",
                                  "r.sqlite", "--geo-country", "FR", "--geo-city", "Lyon"});
    ASSERT_EQ(cl.Error, "");
    EXPECT_EQ(cl.Settings.Port, 8123);
    EXPECT_EQ(cl.Settings.Token, "t0k");
    EXPECT_EQ(cl.Settings.ConfigDocumentPath, "doc.json");
    EXPECT_EQ(cl.Settings.DatabasePath, "r.sqlite");
    EXPECT_EQ(cl.Settings.GeoCountryCode, "FR");
    EXPECT_EQ(cl.Settings.GeoCity, "Lyon");

    const auto defaults = ServerCommandLine::Parse({});
    EXPECT_EQ(defaults.Error, "");
    EXPECT_EQ(defaults.Settings.Port, 0);
    EXPECT_EQ(defaults.Settings.Token, ServerSettings::DEFAULT_TOKEN);
}

TEST(ServerCommandLine, RefusesBadArguments) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port"},        {"--port", "x"}, {"--port", "70000"},   {"--port", "-1"},
        {"--port", "12a"}, {"--token", ""}, {"--bind", "0.0.0.0"}, {"--config"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        EXPECT_NE(ServerCommandLine::Parse(args).Error, "");
    }
}

// Runs the real program, reads the address it prints, and stops it with SIGTERM.
class ServerProgram {
public:
    explicit ServerProgram(std::vector<std::string> args) {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, STDERR_FILENO);
            close(out[0]);
            std::vector<char*> argv;
            std::string program = SERVICES_SERVER_PROGRAM;
            argv.push_back(program.data());
            for (auto& a : args) {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(out[1]);
        _stdout = fdopen(out[0], "r");
    }

    ~ServerProgram() {
        if (_pid > 0) {
            Stop();
        }
        if (_stdout) {
            fclose(_stdout);
        }
    }

    std::string ReadLine() {
        char line[256] = {};
        if (!_stdout || !fgets(line, sizeof(line), _stdout)) {
            return {};
        }
        return line;
    }

    int Stop() {
        kill(_pid, SIGTERM);
        return Wait();
    }

    int Wait() {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = -1;
    FILE* _stdout = nullptr;
};

TEST(ServerProgramTest, PrintsItsLoopbackAddressServesAndStopsOnSigterm) {
    ServerProgram program({"--port", "0", "--token", "program-token-123456"});
    const std::string line = program.ReadLine();
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"))) << line;
    const int port = std::stoi(m[1]);

    httplib::Client client("127.0.0.1", port);
    auto probe = client.Get("/status");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 200);
    auto refused = client.Post("/collector/event", "{}", "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 401);
    auto accepted = client.Post("/collector/event", {{"Authorization", "Bearer program-token-123456"}}, "{}",
                                "application/json");
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->status, 200);

    EXPECT_EQ(program.Stop(), 0);
}

TEST(ServerProgramTest, BadArgumentsExitWithCode2) {
    ServerProgram program({"--port", "nope"});
    EXPECT_EQ(program.Wait(), 2);
}

}  // namespace
}  // namespace tools
