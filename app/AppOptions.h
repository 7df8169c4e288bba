#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The command line of catgame. Frames count from 1, as Time::FrameCount() does.
struct AppOptions {
    bool Help = false;
    bool Headless = false;
    // Run the platform demo instead of the game.
    bool Demo = false;
    // Allow the in-game debug menu outside development builds (it still needs the remote flag).
    bool DebugMenu = false;
    // Every tutorial step counts as done for this run (scripted runs that are not about the tutorial).
    bool SkipTutorial = false;
    std::optional<int> Frames;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::uint32_t> Seed;
    std::optional<std::filesystem::path> InputFile;
    std::optional<std::filesystem::path> ScreenshotFile;
    std::optional<int> ScreenshotFrame;
    std::optional<int> FocusLossFrame;
    std::optional<std::filesystem::path> LogFile;
    // A scenario to play (tools/scenarios/README.md), and where its screenshots go.
    std::optional<std::filesystem::path> ScenarioFile;
    std::optional<std::filesystem::path> PicturesDir;
    // The base address of a stand-in for the maker's web services (test runs): the connectivity probe and
    // every service endpoint go there. "http://HOST[:PORT]" or https, without a trailing slash.
    std::optional<std::string> ServicesUrl;

    // Throws UsageError. Checks the options against each other; touches no file.
    static AppOptions Parse(std::span<const std::string_view> args);

    // The option list printed by --help.
    static std::string_view Usage();
};

}  // namespace app
