#include "app/AppMain.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/AppOptions.h"
#include "app/AppPaths.h"
#include "app/Demo.h"
#include "app/FileLogSink.h"
#include "app/Scenario.h"
#include "app/ScenarioPlayer.h"
#include "app/UsageError.h"
#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/PointerScript.h"
#include "engine/input/PointerScriptError.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/Preferences.h"

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr int EXIT_RUN_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;
// Headless runs repeat exactly unless --seed says otherwise.
constexpr std::uint32_t HEADLESS_SEED = 0;

// The text with its control characters escaped, so that a path or key holding a newline keeps the
// message on one line.
std::string OneLine(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            line += "\\x";
            line += HEX[byte >> 4];
            line += HEX[byte & 0xf];
        } else {
            line += c;
        }
    }
    return line;
}

// One error line on `err`.
void Report(std::ostream& err, std::string_view message) {
    err << "catgame: " << OneLine(message) << "\n";
}

// Everything the options name, checked and read before anything is written.
struct Prepared {
    AppOptions Options;
    engine::PointerScript Script;
    fs::path DataDir;
    std::optional<scenario::Scenario> Scenario;
};

// The file is written only at the end of the run: what can be known now is checked now. It must be a
// regular file (a device or a file of the kernel's own file systems takes no picture) that opens for
// writing; nothing of an existing file changes, and a file made for the test is removed again.
void CheckOpensForWriting(const fs::path& file, std::string_view option) {
    const std::string named = std::string(option) + " " + file.string();
    struct stat status {};
    const bool exists = ::stat(file.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode)) {
        throw UsageError(named + ": not a regular file");
    }
    struct statfs system {};
    if (::statfs(exists                       ? file.c_str()
                 : file.parent_path().empty() ? "."
                                              : file.parent_path().c_str(),
                 &system) == 0 &&
        (system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC)) {
        throw UsageError(named + ": not a regular file");
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | (exists ? 0 : O_CREAT | O_EXCL), 0644);
    if (fd < 0) {
        throw UsageError(named + ": cannot be written (" + std::strerror(errno) + ")");
    }
    ::close(fd);
    if (!exists) {
        ::unlink(file.c_str());
    }
}

Prepared Prepare(std::span<const std::string_view> args) {
    Prepared prepared{AppOptions::Parse(args), {}, {}, {}};
    const AppOptions& options = prepared.Options;
    if (options.Help) {
        return prepared;
    }
    if (options.InputFile) {
        try {
            prepared.Script = engine::PointerScript::Load(*options.InputFile);
        } catch (const engine::PointerScriptError& e) {
            throw UsageError("--input " + options.InputFile->string() + ": " + e.what());
        }
    }
    if (options.ScenarioFile) {
        try {
            prepared.Scenario = scenario::Scenario::Load(*options.ScenarioFile);
        } catch (const scenario::ScenarioError& e) {
            throw UsageError(std::string("--scenario ") + e.what());
        }
        if (prepared.Scenario->Online && !options.ServicesUrl) {
            throw UsageError("--scenario " + options.ScenarioFile->filename().string() +
                             " plays online: it needs --services-url URL (tools/scenarios/run starts a local "
                             "services server for it)");
        }
    }
    if (options.PicturesDir) {
        AppPaths::CheckWritableDirectory(*options.PicturesDir, "--screenshot-dir");
    }
    if (options.DataDir) {
        prepared.DataDir = *options.DataDir;
        AppPaths::CheckWritableDirectory(prepared.DataDir, "--data-dir");
    } else {
        prepared.DataDir = AppPaths::DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        AppPaths::CheckWritableDirectory(prepared.DataDir, "data directory");
    }
    if (options.LogFile) {
        AppPaths::CheckWritableFile(*options.LogFile, "--log-file");
    }
    if (options.ScreenshotFile) {
        AppPaths::CheckWritableFile(*options.ScreenshotFile, "--screenshot");
        CheckOpensForWriting(*options.ScreenshotFile, "--screenshot");
    }
    return prepared;
}

std::unique_ptr<engine::IPlatform> MakePlatform(const Prepared& prepared, scenario::ScenarioPlayer* player) {
    if (prepared.Options.Headless) {
        engine::HeadlessPlatformSettings settings;
        settings.Script = prepared.Script;
        settings.Graphics = prepared.Options.ScreenshotFile.has_value() || player != nullptr;
        // Software GL takes tens of milliseconds a frame: only the frames pictures are taken of are drawn.
        settings.DrawOnRequest = true;
        if (player != nullptr) {
            settings.Pointer = [player](int frame, std::vector<engine::PointerEvent>& events) {
                player->Poll(frame, events);
            };
        }
        // Times read from the clock (click and hold checks, start-up waits) repeat from run to run.
        settings.UseFrameClock = true;
        return std::make_unique<engine::HeadlessPlatform>(std::move(settings));
    }
    return std::make_unique<engine::SdlPlatform>();
}

// Keeps a file sink on the log for the run.
class LogFileScope {
public:
    explicit LogFileScope(std::shared_ptr<engine::ILogSink> sink) : _sink(std::move(sink)) {
        if (_sink) {
            engine::Log::AddSink(_sink);
        }
    }
    ~LogFileScope() {
        if (_sink) {
            engine::Log::RemoveSink(_sink);
        }
    }
    LogFileScope(const LogFileScope&) = delete;
    LogFileScope& operator=(const LogFileScope&) = delete;

private:
    std::shared_ptr<engine::ILogSink> _sink;
};

// One run of the game, from its start to a quit; with a scenario, the scenario's session `session`. SIGTERM
// and SIGINT end it as closing the window does (AppMain installs their handlers first).
int RunSession(const Prepared& prepared, const AppOptions& options, const GameFactory& createGame,
               std::ostream& err, scenario::ScenarioPlayer* player, std::size_t session) {
    std::error_code error;
    fs::create_directories(prepared.DataDir, error);
    if (error) {
        Report(err, (options.DataDir ? "--data-dir " : "data directory ") + prepared.DataDir.string() + ": " +
                        error.message());
        return EXIT_BAD_INPUT;
    }
    std::shared_ptr<engine::ILogSink> logSink;
    if (options.LogFile) {
        // A scenario's later sessions add to the log of the first.
        std::ofstream file(*options.LogFile, session > 0 ? std::ios::app : std::ios::trunc);
        if (!file) {
            Report(err, "--log-file " + options.LogFile->string() + ": cannot be written");
            return EXIT_BAD_INPUT;
        }
        logSink = std::make_shared<FileLogSink>(std::move(file));
    }
    LogFileScope logScope(logSink);

    engine::Runtime runtime;
    if (options.Seed || options.Headless) {
        engine::Random::InitState(options.Seed.value_or(HEADLESS_SEED));
    }
    engine::Application::SetPersistentDataPath(prepared.DataDir.string());

    std::unique_ptr<engine::IPlatform> platform;
    try {
        platform = MakePlatform(prepared, player);
    } catch (const std::exception& e) {
        Report(err,
               std::string(options.Headless ? "no offscreen graphics for --screenshot: " : "no window: ") +
                   e.what());
        return EXIT_RUN_FAILED;
    }
    std::optional<engine::AudioOutput> audio;
    if (!options.Headless) {
        audio.emplace(runtime);
    }
    engine::PlatformDriver driver(runtime, *platform);
    if (options.FocusLossFrame) {
        driver.ScheduleEvent(*options.FocusLossFrame, {engine::ApplicationEvent::Kind::Focus, false});
    }
    if (options.ScreenshotFile) {
        driver.ScheduleScreenshot(*options.ScreenshotFrame, *options.ScreenshotFile);
    }
    if (player != nullptr) {
        player->BeginSession(session, driver);
    }

    AppContext context{options, prepared.DataDir, runtime, *platform, driver};
    std::unique_ptr<Game> game;
    try {
        game = options.Demo ? CreateDemo(context) : createGame(context);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "Starting the game");
        Report(err, std::string("the game did not start: ") + e.what());
        return EXIT_RUN_FAILED;
    }

    int frame = 0;
    for (; !(options.Frames && frame >= *options.Frames) && !driver.QuitRequested(); ++frame) {
        driver.RunFrame();
    }
    if (player != nullptr) {
        player->EndSession(frame);
    }
    if (engine::QuitSignals::Received()) {
        engine::Log::Info("Quitting on signal {0}", engine::QuitSignals::Signal());
    }
    driver.Quit();
    // Every routine still waiting unwinds first, while the scenes, the services and the vendor objects it
    // may use all exist; the scenes end after that, then the game (game/Bootstrap/BootstrapService.h).
    runtime.Shutdown();
    game.reset();

    if (options.ScreenshotFile && !driver.ScreenshotWritten()) {
        const bool reached = driver.ScreenshotFailed();
        Report(err, "--screenshot " + options.ScreenshotFile->string() + " not written: " +
                        (driver.ScreenshotError().empty()
                             ? "frame " + std::to_string(*options.ScreenshotFrame) + " was not reached"
                             : driver.ScreenshotError()));
        // A file that cannot be written is bad input, like a log file that cannot be.
        return reached ? EXIT_BAD_INPUT : EXIT_RUN_FAILED;
    }
    return EXIT_SUCCESS;
}

// The scenario's rows, written into the fresh data folder before its first session.
void WritePrefs(const scenario::Scenario& scenario, const fs::path& dataDir) {
    if (scenario.Prefs.empty()) {
        return;
    }
    engine::Preferences prefs(dataDir);
    for (const scenario::PrefRow& row : scenario.Prefs) {
        switch (row.Kind) {
            case scenario::PrefRow::Type::Int:
                prefs.SetInt(row.Key, std::stoi(row.Value));
                break;
            case scenario::PrefRow::Type::Float:
                prefs.SetFloat(row.Key, std::stof(row.Value));
                break;
            case scenario::PrefRow::Type::Text:
                prefs.SetString(row.Key, row.Value);
                break;
            case scenario::PrefRow::Type::Time:
                prefs.SetString(row.Key, std::to_string(engine::Clock::UtcNowUnixMilliseconds() +
                                                        std::stoll(row.Value) * 1000));
                break;
        }
    }
    if (!prefs.Save()) {
        throw std::runtime_error("the scenario's pref rows could not be written to " +
                                 prefs.FilePath().string());
    }
}

int Run(const Prepared& prepared, const GameFactory& createGame, std::ostream& out, std::ostream& err) {
    if (!prepared.Scenario) {
        return RunSession(prepared, prepared.Options, createGame, err, nullptr, 0);
    }
    const scenario::Scenario& played = *prepared.Scenario;
    std::error_code error;
    fs::create_directories(prepared.DataDir, error);
    try {
        WritePrefs(played, prepared.DataDir);
    } catch (const std::exception& e) {
        Report(err, e.what());
        return EXIT_RUN_FAILED;
    }
    // The game's log goes to --log-file; the scenario's verdict is the one line on stderr or stdout.
    const bool logToStderr = engine::Log::StderrEnabled();
    engine::Log::SetStderrEnabled(false);
    scenario::ScenarioPlayer player(played, prepared.Options.PicturesDir, out);
    int result = EXIT_SUCCESS;
    for (std::size_t i = 0; i < played.Sessions.size() && result == EXIT_SUCCESS && !player.Failed(); ++i) {
        AppOptions options = prepared.Options;
        options.SkipTutorial = options.SkipTutorial || played.Sessions[i].SkipTutorial;
        result = RunSession(prepared, options, createGame, err, &player, i);
        if (engine::QuitSignals::Received()) {
            break;
        }
    }
    engine::Log::SetStderrEnabled(logToStderr);
    if (player.Failed()) {
        err << "FAIL " << OneLine(player.Failure()) << "\n";
        return EXIT_RUN_FAILED;
    }
    if (result == EXIT_SUCCESS && !engine::QuitSignals::Received()) {
        out << "PASS " << played.File.filename().string() << "\n";
    }
    return result;
}

}  // namespace

int AppMain(std::span<const std::string_view> args, const GameFactory& createGame, std::ostream& out,
            std::ostream& err) {
    // First of all: from here on SIGTERM and SIGINT end the run as closing the window does (one that
    // arrives while the options are read ends it before its first frame).
    engine::QuitSignals quitSignals;
    std::optional<Prepared> prepared;
    try {
        prepared.emplace(Prepare(args));
    } catch (const UsageError& e) {
        Report(err, e.what());
        return EXIT_BAD_INPUT;
    } catch (const std::exception& e) {
        // Whatever else the options or the files they name bring: still bad input, never an abort.
        Report(err, e.what());
        return EXIT_BAD_INPUT;
    }
    if (prepared->Options.Help) {
        out << AppOptions::Usage();
        return EXIT_SUCCESS;
    }
    return Run(*prepared, createGame, out, err);
}

}  // namespace app
