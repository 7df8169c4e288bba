/*
 * Times Preferences::Save on a store in a fresh temporary folder. The timer is paused while the
 * same 1,000 keys are set again, so only the save is measured. The folder is deleted after the
 * store has gone out of scope.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Preferences.h"

namespace {

// A save of 1,000 changed preferences, including its transaction and the synced commit.
// Target: under 20 ms.
void BM_PrefsSave1000Changes(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i) {
        keys.push_back("savedKeys/package-" + std::to_string(i));
    }
    {
        engine::Preferences prefs(pattern);
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            // A new round number gives every key a value it didn't have at the previous save.
            ++round;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (i % 2 == 0) {
                    prefs.SetInt(keys[i], round);
                } else {
                    prefs.SetString(keys[i],
                                    "{\"$type\":\"Package<Int32>\",\"Item\":" + std::to_string(round) + "}");
                }
            }
            state.ResumeTiming();
            prefs.Save();
        }
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_PrefsSave1000Changes)->Unit(benchmark::kMillisecond);

}  // namespace
