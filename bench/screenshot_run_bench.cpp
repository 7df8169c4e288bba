#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppMain.h"
#include "app/Game.h"
#include "game/Utils/Testing/TempDir.h"

namespace {

// Process CPU seconds (the software renderer's threads included) of one headless catgame run of 3,000
// frames on a fresh data folder, with the extra options; 0 when the run failed (its error is in `error`).
double RunSeconds(const std::vector<std::string>& extra, std::string& error) {
    game::Utils::Testing::TempDir data;
    const std::string folder = data.Path().string();
    const std::string picture = (data.Path() / "frame.png").string();
    std::vector<std::string> options{"--headless",      "--frames",   "3000",
                                     "--skip-tutorial", "--data-dir", folder};
    for (const std::string& option : extra) {
        options.push_back(option == "PICTURE" ? picture : option);
    }
    const std::vector<std::string_view> args(options.begin(), options.end());
    std::ostringstream out;
    std::ostringstream err;
    const std::clock_t start = std::clock();
    const int code = app::AppMain(args, app::CreateGame, out, err);
    const std::clock_t end = std::clock();
    if (code != 0) {
        error = "exit code " + std::to_string(code) + ": " + err.str();
        return 0;
    }
    return static_cast<double>(end - start) / CLOCKS_PER_SEC;
}

// A scripted headless run of 3,000 frames with one --screenshot (at frame 1,500) against the same run
// without, as the "plain_s" and "screenshot_s" counters (process CPU seconds) and their "ratio".
// Target: a ratio under 2 (the screenshot run costs under twice the plain one).
void BM_ScriptedRun3000FramesWithOneScreenshot(benchmark::State& state) {
    double plain = 0;
    double shot = 0;
    for (auto _ : state) {
        std::string error;
        plain = RunSeconds({}, error);
        shot = RunSeconds({"--screenshot", "PICTURE", "--at-frame", "1500"}, error);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    state.counters["plain_s"] = plain;
    state.counters["screenshot_s"] = shot;
    state.counters["ratio"] = plain > 0 ? shot / plain : 0;
}
BENCHMARK(BM_ScriptedRun3000FramesWithOneScreenshot)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
