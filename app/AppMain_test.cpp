/*
 * Runs AppMain in the test process with whole argument lists and checks the exit code, the two
 * streams, the files on disk and what the game saw. The fixture's Run passes a factory that calls
 * Install, which puts a Recorder into the engine; the Recorder writes into the fixture's Record,
 * so the results can be read after the engine of that run is gone. Tests that must act in the
 * middle of a run call AppMain themselves and return a HookedGame or FrameEndMark, which ties a
 * loop hook to the lifetime of the game. Arguments travel as string views, so the strings behind
 * them have to live until AppMain returns.
 */
#include "app/AppMain.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/AppOptions.h"
#include "engine/async/Task.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/testing/TempDir.h"
#include "game/Bootstrap/StartUpTesting_test.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// What a game component saw during a run.
struct Record {
    // Frames count from 1 in these tests: a run stopped during frame 30 leaves 30 here.
    int Updates = 0;
    std::vector<std::int64_t> PressedAt;
    std::vector<std::int64_t> ReleasedAt;
    // Frames with the button down, the press frame included and the release frame not.
    std::vector<std::int64_t> HeldAt;
    // Frame and new focus state, as the component callback got them.
    std::vector<std::pair<std::int64_t, bool>> Focus;
    // Frames on which the application-wide FocusChanged event fired, kept apart from Focus so that
    // both routes are checked.
    std::vector<std::int64_t> FocusEvents;
    int Quits = 0;
    // Size read in the latest Update; it stays 0 when no frame ran.
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::string DataPath;
};

// Copies what a component can observe into a Record it does not own. The engine destroys the
// component during the run, so the Record has to belong to something that lives longer, here the
// fixture.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)

public:
    explicit Recorder(Record& record) : _record(record) {}

    // Samples the input state once a frame and files it under the current frame number, so a test
    // can compare whole lists and catch a press that is a frame early, late or repeated.
    void Update() override {
        ++_record.Updates;
        const std::int64_t frame = engine::Time::FrameCount();
        if (engine::Input::GetMouseButtonDown(0))
            _record.PressedAt.push_back(frame);
        if (engine::Input::GetMouseButtonUp(0))
            _record.ReleasedAt.push_back(frame);
        if (engine::Input::GetMouseButton(0))
            _record.HeldAt.push_back(frame);
        _record.ScreenWidth = engine::Screen::Width();
        _record.ScreenHeight = engine::Screen::Height();
    }
    void OnApplicationFocus(bool hasFocus) override {
        _record.Focus.emplace_back(engine::Time::FrameCount(), hasFocus);
    }
    // Tests expect exactly 1, which catches both a skipped and a doubled quit.
    void OnApplicationQuit() override { ++_record.Quits; }

private:
    Record& _record;
};

// Holds the folder, the streams and the Record of one test. The members outlive each AppMain call,
// which is why the callbacks given to the engine may capture the fixture.
class AppMainTest : public ::testing::Test {
protected:
    // Takes the strings by value because the views point into them until AppMain returns. The
    // streams are emptied first, so they show this run alone; the Record is not reset and adds up
    // over several runs.
    int Run(std::vector<std::string> args) {
        std::vector<std::string_view> views(args.begin(), args.end());
        _out.str("");
        _err.str("");
        return AppMain(
            views, [this](AppContext& context) { return Install(context); }, _out, _err);
    }

    // Works as the game factory: AppMain calls it once the runtime, platform and driver exist and
    // before the first frame. Bad options or --help end the run earlier, and the Record then keeps
    // its initial values.
    std::unique_ptr<Game> Install(AppContext& context) {
        // Read from Application, while the next line reads the context: the two ways to the data
        // folder have to agree.
        _record.DataPath = engine::Application::PersistentDataPath();
        _installedDataDir = context.DataDir;
        engine::GameObject::Create("Recorder").AddComponent<Recorder>(_record);
        // The log file test expects this line and no other.
        engine::Log::Info("game installed");
        engine::Application::FocusChanged().Add(
            [this](bool) { _record.FocusEvents.push_back(engine::Time::FrameCount()); });
        return std::make_unique<Game>();
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // AppMain opens the file. The parent folder has to exist.
    void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

    // Lists files and folders at all depths, relative to the test folder. Comparing a list from
    // before a run with one from after it shows whether the run added or removed an entry.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::recursive_directory_iterator(_dir)) {
            entries.push_back(entry.path().lexically_relative(_dir));
        }
        return entries;
    }

    // A folder of this run alone: runs of other builds on the machine may run the same test meanwhile.
    engine::testing::TempDir _tmp{
        "catgame_app_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    // Initialised from _tmp, so it has to stay declared after it.
    fs::path _dir = _tmp.Path();
    std::ostringstream _out;
    std::ostringstream _err;
    Record _record;
    fs::path _installedDataDir;
};

TEST_F(AppMainTest, HeadlessRunsTheFramesThenQuits) {
    // Neither level exists yet, so the run has to create the parent folder too.
    const fs::path data = _dir / "saves" / "catgame";
    EXPECT_EQ(Run({"--headless", "--frames", "120", "--data-dir", data.string()}), 0) << _err.str();
    EXPECT_EQ(_err.str(), "");
    EXPECT_EQ(_record.Updates, 120);
    EXPECT_EQ(_record.Quits, 1);
    EXPECT_EQ(_record.ScreenWidth, 540);
    EXPECT_EQ(_record.ScreenHeight, 960);
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(_installedDataDir, data);
    EXPECT_EQ(_record.DataPath, data.string());
    // Without --focus-loss-at a headless run raises no focus change, not even at the start.
    EXPECT_TRUE(_record.Focus.empty());
}

TEST_F(AppMainTest, ScriptedPointerReachesInputOnItsFrames) {
    // Frame 5 has no event on purpose: the button has to stay held between events.
    WriteFile(_dir / "input.jsonl",
              "{\"frame\": 3, \"type\": \"down\", \"x\": 100, \"y\": 200}\n"
              "{\"frame\": 4, \"type\": \"move\", \"x\": 110, \"y\": 210}\n"
              "{\"frame\": 6, \"type\": \"up\", \"x\": 120, \"y\": 220}\n");
    EXPECT_EQ(Run({"--headless", "--frames", "8", "--data-dir", (_dir / "d").string(), "--input",
                   (_dir / "input.jsonl").string()}),
              0)
        << _err.str();
    EXPECT_EQ(_record.PressedAt, (std::vector<std::int64_t>{3}));
    // Down on 3 and up on 6 give 3, 4, 5: the release frame no longer counts as held.
    EXPECT_EQ(_record.HeldAt, (std::vector<std::int64_t>{3, 4, 5}));
    EXPECT_EQ(_record.ReleasedAt, (std::vector<std::int64_t>{6}));
}

TEST_F(AppMainTest, FocusLossAtRaisesFocusLossOnThatFrame) {
    EXPECT_EQ(
        Run({"--headless", "--frames", "10", "--data-dir", (_dir / "d").string(), "--focus-loss-at", "7"}), 0)
        << _err.str();
    // A single entry also shows that focus is not given back in the three frames that follow.
    EXPECT_EQ(_record.Focus, (std::vector<std::pair<std::int64_t, bool>>{{7, false}}));
    EXPECT_EQ(_record.FocusEvents, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(_record.Quits, 1);
}

TEST_F(AppMainTest, ScreenshotIsAPngOfTheWindowSizeShowingTheClearColour) {
    const fs::path png = _dir / "out.png";
    // The run goes on for 20 frames after the picture, which must not disturb the file.
    EXPECT_EQ(Run({"--headless", "--frames", "30", "--data-dir", (_dir / "d").string(), "--screenshot",
                   png.string(), "--at-frame", "10"}),
              0)
        << _err.str();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, which the pixel offset
    // below relies on.
    unsigned char* pixels = stbi_load(png.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Row 480, column 270, four bytes a pixel: (480 * 540 + 270) * 4 = byte 1037880.
    const unsigned char* centre = pixels + (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    // 0.18 * 255 is 45.9, so 45, 46 and 47 pass; the tolerance leaves room for rounding on the way
    // to the file.
    EXPECT_NEAR(centre[0], 0.18 * 255, 1.5);
    EXPECT_NEAR(centre[1], 0.21 * 255, 1.5);
    EXPECT_NEAR(centre[2], 0.26 * 255, 1.5);
    EXPECT_EQ(centre[3], 255);
    stbi_image_free(pixels);
}

TEST_F(AppMainTest, LogFileGetsTheLog) {
    const fs::path log = _dir / "run.log";
    // Old content has to vanish: a run without a scenario is session 0, which opens the log with
    // trunc rather than app.
    WriteFile(log, "old run\n");
    EXPECT_EQ(
        Run({"--headless", "--frames", "2", "--data-dir", (_dir / "d").string(), "--log-file", log.string()}),
        0);
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "[Info] game installed\n");
}

TEST_F(AppMainTest, HelpPrintsTheOptions) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_EQ(_out.str(), AppOptions::Usage());
    // Prepare returns as soon as it sees Help, before any path is checked, so nothing may appear
    // on disk.
    EXPECT_TRUE(Entries().empty());
}

// One command line that has to be refused, with the error text expected after the "catgame: "
// prefix.
struct BadRun {
    // Also the suffix of the test's name, so it has to be unique and made of letters and digits.
    const char* Name;
    std::vector<std::string> Args;  // "@" is replaced by the test directory
    const char* Message;            // "@" likewise
};

// GoogleTest finds this overload by its parameter type and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const BadRun& run, std::ostream* out) {
    *out << run.Name;
}

// Joins the fixture with the case table, so each case gets a fresh folder and Record.
class AppMainBadInput : public AppMainTest, public ::testing::WithParamInterface<BadRun> {};

// Lays out the bad files, runs one case and checks that it is refused before the engine starts.
// The inputs are written for all cases alike, whether a case names them or not.
TEST_P(AppMainBadInput, OneLineExitCodeTwoAndNothingWritten) {
    WriteFile(
        _dir / "bad.jsonl",
        "{\"frame\": 3, \"type\": \"down\", \"x\": 100, \"y\": 200}\n{\"frame\": 4, \"type\": \"tap\"}\n");
    // A plain file, for the cases that use it as a folder or as the parent of one.
    WriteFile(_dir / "file", "x");
    // 2e308 is above the largest double, about 1.8e308.
    WriteFile(_dir / "huge.jsonl", "{\"frame\": 1, \"type\": \"down\", \"x\": 2e308, \"y\": 1}\n");
    // The doubled backslash leaves a JSON escape in the file, so the newline exists only in the
    // decoded key and the error line has to escape it again.
    WriteFile(_dir / "key.jsonl", "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1, \"a\\nb\": 1}\n");
    // Taken after the inputs are written, so that they do not count as a change.
    const auto before = Entries();
    // Used for arguments and expected messages alike, since the folder is known only at run time.
    const auto expand = [this](std::string text) {
        for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
            text.replace(at, 1, _dir.string());
        }
        return text;
    };
    std::vector<std::string> args;
    for (const auto& arg : GetParam().Args) {
        args.push_back(expand(arg));
    }
    // Each case also names a log file. If a run opened it before all checks had passed, run.log
    // would show up in the second listing.
    args.insert(args.end(), {"--log-file", (_dir / "run.log").string()});

    EXPECT_EQ(Run(args), 2);
    // Comparing the whole stream also proves that there is just one line.
    EXPECT_EQ(_err.str(), "catgame: " + expand(GetParam().Message) + "\n");
    EXPECT_EQ(_out.str(), "");
    EXPECT_EQ(Entries(), before);
    EXPECT_EQ(_record.Updates, 0);
}

// The message comes from the first check that fails, in the order of Prepare: options, input
// script, data folder, then screenshot. Escaping is traced by "1\r\x1b": the carriage return has
// its own form, and 0x1b is split into 1 and b, giving \x1b. /proc/version counts as a regular
// file for stat, so only the file system type tells it apart, while /dev/full already fails the
// file type check.
INSTANTIATE_TEST_SUITE_P(
    Cases, AppMainBadInput,
    ::testing::Values(
        BadRun{"MalformedInputLine",
               {"--headless", "--data-dir", "@/d", "--input", "@/bad.jsonl"},
               "--input @/bad.jsonl: line 2: missing \"x\""},
        BadRun{"MissingInputFile",
               {"--headless", "--data-dir", "@/d", "--input", "@/none.jsonl"},
               "--input @/none.jsonl: cannot be read"},
        BadRun{"UnknownOption",
               {"--headless", "--data-dir", "@/d", "--turbo"},
               "unknown option '--turbo' (see --help)"},
        BadRun{
            "DataDirIsAFile", {"--headless", "--data-dir", "@/file"}, "--data-dir @/file: not a directory"},
        BadRun{"DataDirUnderAFile",
               {"--headless", "--data-dir", "@/file/saves"},
               "--data-dir @/file/saves: cannot be created, @/file is not a directory"},
        BadRun{"NumberBeyondADouble",
               {"--headless", "--data-dir", "@/d", "--input", "@/huge.jsonl"},
               "--input @/huge.jsonl: line 1: invalid JSON: number overflow parsing '2e308'"},
        BadRun{"EndlessInput",
               {"--headless", "--data-dir", "@/d", "--input", "/dev/zero"},
               "--input /dev/zero: is larger than 64 MB"},
        BadRun{"NewlineInAKey",
               {"--headless", "--data-dir", "@/d", "--input", "@/key.jsonl"},
               "--input @/key.jsonl: line 1: unknown key \"a\\nb\""},
        BadRun{"NewlineInAPath",
               {"--headless", "--data-dir", "@/d", "--input", "@/no\nne.jsonl"},
               "--input @/no\\nne.jsonl: cannot be read"},
        BadRun{"ControlCharacterInAnOption",
               {"--headless", "--frames", "1\r\x1b"},
               "--frames expects a whole number, got '1\\r\\x1b'"},
        BadRun{"ScreenshotInMissingDirectory",
               {"--headless", "--data-dir", "@/d", "--screenshot", "@/no/shot.png", "--at-frame", "1"},
               "--screenshot @/no/shot.png: directory @/no does not exist"},
        BadRun{"ScreenshotToADevice",
               {"--headless", "--data-dir", "@/d", "--screenshot", "/dev/full", "--at-frame", "1"},
               "--screenshot /dev/full: not a regular file"},
        BadRun{"ScreenshotToAKernelFile",
               {"--headless", "--data-dir", "@/d", "--screenshot", "/proc/version", "--at-frame", "1"},
               "--screenshot /proc/version: not a regular file"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A game that runs a hook on every frame of the run (it survives scene loads).
class HookedGame final : public Game {
public:
    // The hook joins the Update phase at once, so it runs from the first frame. The inner game may
    // be null when only the hook is wanted; otherwise it is owned and lives as long as this
    // object.
    HookedGame(engine::Runtime& runtime, std::function<void()> hook, std::unique_ptr<Game> inner = nullptr)
        : _inner(std::move(inner)),
          _hook(runtime.Loop().Add(engine::LoopPhase::Update, 0, std::move(hook))) {}
    // Runs before the members are destroyed, so the hook is gone before the inner game is. The
    // runtime has to be alive here; RunSession sees to that by resetting the game while its
    // runtime still exists.
    ~HookedGame() override { _hook.Remove(); }

private:
    std::unique_ptr<Game> _inner;
    engine::LoopHookHandle _hook;
};

// Covers a write that fails in the middle of a run although the path passed the checks at the
// start.
TEST_F(AppMainTest, AScreenshotThatCannotBeWrittenExitsWithTwoAndOneLine) {
    struct Case {
        const char* name;
        fs::path file;
        const char* problem;
    };
    const Case cases[] = {
        // The folder disappears after the checks at start.
        {"folder gone", _dir / "shots" / "shot.png",
         "cannot open @/shots/shot.png: No such file or directory"},
    };
    for (const Case& c : cases) {
        // The folder has to be there when Prepare looks, or the run would be refused before it
        // starts.
        fs::create_directories(_dir / "shots");
        std::vector<std::string> args{
            "--headless",   "--frames",      "5",          "--data-dir", (_dir / "d").string(),
            "--screenshot", c.file.string(), "--at-frame", "3"};
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        const int code = AppMain(
            views,
            [this](AppContext& context) {
                // The factory runs after the checks and before the first frame, so the folder is
                // missing when the picture is due on frame 3.
                fs::remove_all(_dir / "shots");
                // An empty hook: the run only needs some game to go on with.
                return std::make_unique<HookedGame>(context.Runtime, [] {});
            },
            out, err);
        std::string problem = c.problem;
        if (const auto at = problem.find('@'); at != std::string::npos) {
            problem.replace(at, 1, _dir.string());
        }
        // A failed write gives 2; 1 would mean that frame 3 was never reached.
        EXPECT_EQ(code, 2) << c.name;
        EXPECT_EQ(err.str(), "catgame: --screenshot " + c.file.string() + " not written: " + problem + "\n")
            << c.name;
    }
}

// SIGTERM and SIGINT end the run between frames, through the same quit as closing the window.
TEST_F(AppMainTest, QuitSignalsEndTheRunAsClosingTheWindowDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        // Both signals share one fixture, and without the reset the second run would add to the
        // counts of the first.
        _record = Record();
        // The frame limit is far out of reach, so that the signal is what ends the run.
        std::vector<std::string> args{"--headless", "--frames", "100000", "--data-dir",
                                      (_dir / "d").string()};
        std::vector<std::string_view> views(args.begin(), args.end());
        const int code = AppMain(
            views,
            [&](AppContext& context) {
                // The returned game is dropped at once; the Recorder stays, because it hangs on a
                // GameObject and not on the game.
                Install(context);
                return std::make_unique<HookedGame>(context.Runtime, [signal] {
                    if (engine::Time::FrameCount() == 30) {
                        kill(getpid(), signal);
                    }
                });
            },
            _out, _err);
        EXPECT_EQ(code, 0) << signal;
        // The signal comes during frame 30. That frame still completes, and the loop sees the quit
        // request before it starts frame 31.
        EXPECT_EQ(_record.Updates, 30) << signal;
        EXPECT_EQ(_record.Quits, 1) << signal;
    }
    // Outside a run the signals are back to their earlier handling.
    struct sigaction now {};
    // With a null new action, sigaction only reads the current one.
    sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// A signal that arrives while the options are still read (here: while the input script is awaited) ends
// the run through the usual quit, before its first frame, instead of ending the process.
TEST_F(AppMainTest, AQuitSignalWhileTheOptionsAreReadEndsTheRunBeforeItsFirstFrame) {
    // Opening a fifo for reading blocks until a writer opens it, which holds AppMain inside the
    // reading of its options.
    const fs::path fifo = _dir / "script.jsonl";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread writer([&fifo] {
        // Gives AppMain time to install its signal handlers; under the default handling SIGTERM
        // would end the test process.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(getpid(), SIGTERM);
        // A valid script, so that Prepare succeeds. Closing the stream at the end of the statement
        // ends the input; without it the load would go on waiting.
        std::ofstream(fifo) << "{\"frame\": 1, \"type\": \"down\", \"x\": 1, \"y\": 1}\n";
    });
    const int code =
        Run({"--headless", "--frames", "100", "--data-dir", (_dir / "d").string(), "--input", fifo.string()});
    // Has to come before fifo goes out of scope, as the thread holds a reference to it, and a
    // thread destroyed unjoined terminates the process.
    writer.join();
    EXPECT_EQ(code, 0) << _err.str();
    // The loop tests for a quit before it runs a frame, so none runs. The game is still built and
    // driver.Quit() still called, hence one quit below.
    EXPECT_EQ(_record.Updates, 0);
    EXPECT_EQ(_record.Quits, 1);
}

// The real game: a SIGTERM while it runs keeps the session count and the packages.
TEST_F(AppMainTest, ASigtermWhileTheGameRunsKeepsTheSessionAndThePackages) {
    // Shared by both runs, so the second has to find what the first one saved.
    const fs::path data = _dir / "d";
    for (int run = 1; run <= 2; ++run) {
        std::vector<std::string> args{"--headless", "--frames", "100000", "--data-dir", data.string()};
        std::vector<std::string_view> views(args.begin(), args.end());
        int framesRun = 0;
        const int code = AppMain(
            views,
            [&](AppContext& context) {
                auto game = CreateGame(context);
                return std::make_unique<HookedGame>(
                    context.Runtime,
                    [&framesRun] {
                        // Counts its own calls, so the signal goes out once, on the 300th, and a
                        // frame run after it would show as 301.
                        if (++framesRun == 300) {
                            kill(getpid(), SIGTERM);
                        }
                    },
                    std::move(game));
            },
            _out, _err);
        EXPECT_EQ(code, 0) << _err.str();
        EXPECT_EQ(framesRun, 300);
        // A new object on the same folder, made after AppMain has returned, so the values come
        // from what the run stored and not from its memory.
        engine::Preferences prefs(data);
        // 1 after the first run and 2 after the second: a session lost to the signal would leave
        // the number behind.
        EXPECT_EQ(prefs.GetInt("APP_SESSION/NUMBER"), run);
        EXPECT_FALSE(prefs.GetString("APP_SESSION/TIME_ON_QUIT").empty());
        // Every package of the run is listed; the start-up's own come first.
        const std::string keys = prefs.GetString("savedKeys/__dic_keys__");
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix and the order of the keys in it.
        EXPECT_EQ(
            keys.rfind(",PURCHASED_MEGAPACK_KEY,SavingCurrency,PURCHASES/__QL_IN_APP_PURCHASES__,PURCHASES/"
                       "CONFIRMED_TRANSACTIONS,IAP/Weight,IAP/Exhaustion,IAP/LastTimeOpen,",
                       0),
            0u)
            << keys;
        // Searched for anywhere in the list, as its position is not fixed by this test.
        EXPECT_NE(keys.find(",TUTORIAL,currentLocation,"), std::string::npos) << keys;
        EXPECT_EQ(prefs.GetString("savedKeys/currentLocation"),
                  R"({"$type":"SaveContainer<LocationType>","Item":1})");
    }
}

// A game whose run records how much the log holds when each frame ends.
class FrameEndMark final : public Game {
public:
    // Overwrites entries at the end of each frame, so after the run it holds the log size at the
    // end of the last one. If that is 40, entries 0 to 39 come from the start and the frames, and
    // those from index 40 on from the shutdown. Both references have to outlive the game.
    FrameEndMark(engine::Runtime& runtime, const engine::LogCapture& log, std::size_t& entries,
                 std::unique_ptr<Game> inner)
        : _inner(std::move(inner)),
          _hook(runtime.Loop().Add(engine::LoopPhase::EndOfFrame, std::numeric_limits<int>::max(),
                                   [&log, &entries] { entries = log.Entries().size(); })) {}
    // Takes the hook off before the inner game is destroyed, as in HookedGame.
    ~FrameEndMark() override { _hook.Remove(); }

private:
    std::unique_ptr<Game> _inner;
    engine::LoopHookHandle _hook;
};

// The real start-up (the shipped content and the vendor simulations) ended after every frame from the
// first to the one that shows the main screen, on a new data folder each time: exit code 0, no error
// line, nothing but information logged once the frames are over (no step of the start-up among it), and
// no routine left waiting.
TEST_F(AppMainTest, QuittingAtEveryFrameOfTheStartUpIsClean) {
    // 0 stands for not seen yet, which works because frames count from 1.
    std::int64_t mainScreenFrame = 0;
    {
        // A first run measures how many frames the start-up takes; 600 is only its upper limit.
        std::vector<std::string> args{"--headless", "--frames", "600", "--data-dir",
                                      (_dir / "probe").string()};
        std::vector<std::string_view> views(args.begin(), args.end());
        const int code = AppMain(
            views,
            [&](AppContext& context) {
                return std::make_unique<HookedGame>(
                    context.Runtime,
                    [&mainScreenFrame] {
                        // The zero check keeps the first frame that shows the main screen, should
                        // the hook run again.
                        if (mainScreenFrame == 0 && game::Bootstrap::Testing::MainScreenShown()) {
                            mainScreenFrame = engine::Time::FrameCount();
                            engine::Application::Quit();
                        }
                    },
                    CreateGame(context));
            },
            _out, _err);
        ASSERT_EQ(code, 0) << _err.str();
    }
    // If the main screen never came up, the loop below would have no rounds and the test would
    // pass without checking anything.
    ASSERT_GT(mainScreenFrame, 0);
    // One whole run per frame of the start-up: if the main screen shows on frame 50, there are 50
    // runs, of 1 to 50 frames.
    for (std::int64_t frames = 1; frames <= mainScreenFrame; ++frames) {
        SCOPED_TRACE("quit after frame " + std::to_string(frames));
        // Counted before each run and compared with the count after it, so routines that were
        // alive earlier do not matter.
        const std::size_t routines = engine::LiveTaskRoutines();
        // Made anew each round, so that framesOver is an index into the entries of this run alone.
        engine::LogCapture log;
        std::size_t framesOver = 0;
        // A folder of its own makes each run a first start; saved data from an earlier round could
        // change the path the start-up takes.
        std::vector<std::string> args{"--headless", "--frames", std::to_string(frames), "--data-dir",
                                      (_dir / ("run" + std::to_string(frames))).string()};
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream err;
        const int code = AppMain(
            views,
            [&](AppContext& context) {
                return std::make_unique<FrameEndMark>(context.Runtime, log, framesOver, CreateGame(context));
            },
            _out, err);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(err.str(), "");
        // framesOver marks where the shutdown's entries begin. Comparing with an empty list prints
        // the faults themselves when the check fails.
        EXPECT_EQ(game::Bootstrap::Testing::TeardownFaults(log.Entries(), framesOver),
                  std::vector<std::string>{});
        EXPECT_EQ(engine::LiveTaskRoutines(), routines);
    }
}

}  // namespace
}  // namespace app
