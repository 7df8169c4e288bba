/*
 * Tests AppOptions::Parse through a small wrapper that takes a braced list of arguments. Accepted
 * lines are checked field by field, and refused ones by the text of the UsageError, so a change of
 * wording in the parser has to be repeated here. Most refusals are rows of a parameterized suite,
 * while the services' address and the two flags given once have loops over tables of their own.
 */
#include "app/AppOptions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/UsageError.h"

namespace app {
namespace {

// The vector turns into the span that AppOptions::Parse expects and lives until the call returns.
// That is long enough, since the result keeps no views of the arguments.
AppOptions Parse(std::vector<std::string_view> args) {
    return AppOptions::Parse(args);
}

TEST(AppOptions, ParsesEveryOption) {
    // The line has to satisfy the cross-checks too: --input comes with --headless, and
    // --screenshot with --at-frame. Two values sit on their limits: the seed is the largest 32-bit
    // number, and the focus loss falls on frame 30 of 30.
    const auto options = Parse({"--headless", "--demo", "--frames", "30", "--data-dir", "saves", "--seed",
                                "4294967295", "--input", "in.jsonl", "--screenshot", "out.png", "--at-frame",
                                "10", "--focus-loss-at", "30", "--log-file", "log.txt"});
    EXPECT_TRUE(options.Headless);
    EXPECT_TRUE(options.Demo);
    EXPECT_FALSE(options.Help);
    // Comparing an optional with a plain value also fails when the optional is empty, so no
    // separate check for presence is needed.
    EXPECT_EQ(options.Frames, 30);
    EXPECT_EQ(options.DataDir, std::filesystem::path("saves"));
    EXPECT_EQ(options.Seed, 4294967295u);
    EXPECT_EQ(options.InputFile, std::filesystem::path("in.jsonl"));
    EXPECT_EQ(options.ScreenshotFile, std::filesystem::path("out.png"));
    EXPECT_EQ(options.ScreenshotFrame, 10);
    EXPECT_EQ(options.FocusLossFrame, 30);
    EXPECT_EQ(options.LogFile, std::filesystem::path("log.txt"));
}

TEST(AppOptions, NothingGivenMeansAWindowThatRunsUntilQuit) {
    // Options that were not given stay false or empty, which leaves the choice of defaults to the
    // caller.
    const auto options = Parse({});
    EXPECT_FALSE(options.Headless);
    EXPECT_FALSE(options.Demo);
    EXPECT_FALSE(options.Frames);
    EXPECT_FALSE(options.DataDir);
    EXPECT_FALSE(options.Seed);
    EXPECT_FALSE(options.ScreenshotFile);
}

TEST(AppOptions, HelpSkipsTheCrossChecks) {
    // --screenshot without --at-frame would throw; the search for help returns before that check
    // is reached.
    EXPECT_TRUE(Parse({"--screenshot", "x.png", "--help"}).Help);
    // Whatever else is wrong on the line, --help prints the list.
    const std::vector<std::vector<std::string_view>> lines = {
        {"--fast", "--help"},        {"--help", "--fast"},   {"levels", "-h"},
        {"--frames", "x", "--help"}, {"--frames", "--help"}, {"--headless", "--headless", "--help"},
        {"--help", "--frames"},
    };
    // Without its help option each of these lines would throw: for an unknown option, a stray
    // word, a bad number, a missing value or a repeat. The first argument is printed to tell which
    // line failed.
    for (const auto& line : lines) {
        EXPECT_TRUE(Parse(line).Help) << line.front();
    }
    // A value that reads "-h" is the value.
    EXPECT_FALSE(Parse({"--headless", "--input", "-h"}).Help);
    EXPECT_NE(AppOptions::Usage().find("--focus-loss-at N"), std::string_view::npos);
    EXPECT_NE(AppOptions::Usage().find("--demo"), std::string_view::npos);
}

// Both flags follow the same rules, so one loop covers them; another flag of this kind needs only
// a row in the table.
TEST(AppOptions, TheDebugMenuAndTheTutorialSkipAreFlagsGivenOnce) {
    const struct {
        std::string_view Flag;
        // A pointer to member lets the loop read the field that belongs to the flag's name.
        bool AppOptions::*Member;
    } flags[] = {{"--debug-menu", &AppOptions::DebugMenu}, {"--skip-tutorial", &AppOptions::SkipTutorial}};
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.Flag);
        // The flag is off when absent, so the check after it shows that the argument is what sets
        // it.
        EXPECT_FALSE(Parse({}).*flag.Member);
        const auto options = Parse({flag.Flag, "--headless"});
        EXPECT_TRUE(options.*flag.Member);
        EXPECT_TRUE(options.Headless);
        EXPECT_NE(AppOptions::Usage().find(flag.Flag), std::string_view::npos);
        try {
            Parse({flag.Flag, flag.Flag});
            FAIL() << "accepted";
        } catch (const UsageError& e) {
            EXPECT_EQ(std::string(e.what()), "option " + std::string(flag.Flag) + " given twice");
        }
    }
}

// The services' address is a base that paths are appended to: a scheme, a host and a port, nothing more.
TEST(AppOptions, TheServicesUrlIsABaseAddress) {
    EXPECT_FALSE(Parse({}).ServicesUrl);
    // Given is what is typed and Kept what must be stored. They differ only in the row with a
    // trailing slash, which is dropped so that a path can be appended.
    const struct {
        std::string_view Given;
        std::string_view Kept;
    } good[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
        {"https://services.example", "https://services.example"},
        {"http://[::1]:65535", "http://[::1]:65535"},
        {"http://localhost", "http://localhost"},
    };
    for (const auto& c : good) {
        EXPECT_EQ(Parse({"--services-url", c.Given}).ServicesUrl, std::string(c.Kept)) << c.Given;
    }
    EXPECT_NE(AppOptions::Usage().find("--services-url URL"), std::string_view::npos);
    const std::string_view bad[] = {
        "127.0.0.1:8080",  "ftp://127.0.0.1", "http://",          "http://:80",       "http://host/path",
        "http://host?x=1", "http://host#top", "http://user@host", "http://host:0",    "http://host:65536",
        "http://host:",    "http://host:80x", "http://ho st",     "http://host\n:80", "http://[::1",
        "http://[]:80",    "http://[::1]x",   "http://[::1]/a",   "HTTP://host",      "http://host//",
    };
    for (const std::string_view url : bad) {
        try {
            Parse({"--services-url", url});
            // ADD_FAILURE lets the loop go on to the remaining addresses, where FAIL would leave
            // the test at the first one accepted.
            ADD_FAILURE() << "accepted " << url;
        } catch (const UsageError& e) {
            const std::string message = e.what();
            // rfind with position 0 can match only at the start, so this checks the prefix. The
            // reason that follows is left open, because part of the reasons are worded by
            // HttpUrl::Parse.
            EXPECT_EQ(message.rfind("--services-url '" + std::string(url) + "': ", 0), 0u) << message;
            EXPECT_NE(message.find("(http://HOST[:PORT] or https://HOST[:PORT])"), std::string::npos)
                << message;
        }
    }
}

// One refused command line and the complete message expected for it.
struct BadCommandLine {
    std::vector<std::string_view> Args;
    const char* Message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCommandLine. Without it, a failing case would be shown as raw bytes instead of its message.
void PrintTo(const BadCommandLine& line, std::ostream* out) {
    *out << line.Message;
}

class AppOptionsBad : public ::testing::TestWithParam<BadCommandLine> {};

// Compares the whole message, so a row should hold a single mistake, or the one that the parser
// meets first.
TEST_P(AppOptionsBad, GivesOneLineNamingTheProblem) {
    try {
        Parse(GetParam().Args);
        FAIL() << "accepted";
    } catch (const UsageError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().Message);
    }
}

// The numeric rows take different ways through ParseNumber. 2147483648 is one above the largest
// int and is caught by comparison, while the long row of nines overflows unsigned long long and is
// caught by the error code, yet both read "too large". "-5" counts as a value because it has a
// single dash, so it is refused as a number and not as a missing value.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppOptionsBad,
    ::testing::Values(
        BadCommandLine{{"--fast"}, "unknown option '--fast' (see --help)"},
        BadCommandLine{{"--frames=10"}, "unknown option '--frames=10' (see --help)"},
        BadCommandLine{{"levels"}, "unexpected argument 'levels' (see --help)"},
        BadCommandLine{{"--frames"}, "option --frames needs a value"},
        BadCommandLine{{"--data-dir", "--headless"}, "option --data-dir needs a value"},
        BadCommandLine{{"--log-file", ""}, "option --log-file needs a value"},
        BadCommandLine{{"--frames", "ten"}, "--frames expects a whole number, got 'ten'"},
        BadCommandLine{{"--frames", "-5"}, "--frames expects a whole number, got '-5'"},
        BadCommandLine{{"--frames", "+5"}, "--frames expects a whole number, got '+5'"},
        BadCommandLine{{"--frames", "12x"}, "--frames expects a whole number, got '12x'"},
        BadCommandLine{{"--frames", "2147483648"}, "--frames 2147483648 is too large (at most 2147483647)"},
        BadCommandLine{{"--seed", "4294967296"}, "--seed 4294967296 is too large (at most 4294967295)"},
        BadCommandLine{{"--seed", "99999999999999999999999"},
                       "--seed 99999999999999999999999 is too large (at most 4294967295)"},
        BadCommandLine{{"--frames", "1", "--frames", "2"}, "option --frames given twice"},
        BadCommandLine{{"--services-url", "http://a", "--services-url", "http://b"},
                       "option --services-url given twice"},
        BadCommandLine{{"--services-url"}, "option --services-url needs a value"},
        BadCommandLine{{"--headless", "--headless"}, "option --headless given twice"},
        BadCommandLine{{"--demo", "--demo"}, "option --demo given twice"},
        BadCommandLine{{"--screenshot", "out.png"}, "--screenshot needs --at-frame N"},
        BadCommandLine{{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
        BadCommandLine{{"--input", "in.jsonl"}, "--input needs --headless"},
        BadCommandLine{{"--frames", "30", "--screenshot", "o.png", "--at-frame", "31"},
                       "--at-frame 31 is never reached with --frames 30"},
        BadCommandLine{{"--screenshot", "o.png", "--at-frame", "0"},
                       "--at-frame must be at least 1 (frames count from 1)"},
        BadCommandLine{{"--focus-loss-at", "0"}, "--focus-loss-at must be at least 1 (frames count from 1)"},
        BadCommandLine{{"--frames", "5", "--focus-loss-at", "9"},
                       "--focus-loss-at 9 is never reached with --frames 5"}));

}  // namespace
}  // namespace app
