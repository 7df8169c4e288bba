#include "app/Demo.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>

#include "app/AppMain.h"
#include "engine/core/LogCapture.h"
#include "engine/testing/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// catgame --demo, headless, with a pointer script. The ragdoll lies on its back with its chest at
// pixel (270, 458) of the 540 x 960 screen; the reset button's centre is at (270, 78).
class DemoTest : public ::testing::Test {
protected:
    static std::string Step(int frame, const char* type, int x, int y) {
        std::ostringstream line;
        line << "{\"frame\": " << frame << ", \"type\": \"" << type << "\", \"x\": " << x << ", \"y\": " << y
             << "}\n";
        return line.str();
    }

    // Presses the chest at frame 30, lifts it for 40 frames, swings it left for 6 and lets go.
    static std::string Throw() {
        std::string script = Step(30, "down", 270, 458);
        for (int i = 1; i <= 40; ++i)
            script += Step(30 + i, "move", 270, 458 + i * 6);
        for (int i = 1; i <= 6; ++i)
            script += Step(70 + i, "move", 270 - i * 35, 698 + i * 12);
        return script + Step(77, "up", 60, 770);
    }

    int Run(const std::string& script, int frames, std::vector<std::string> extra = {}) {
        std::ofstream(_dir / "input.jsonl") << script;
        std::vector<std::string> args{"--headless", "--demo",
                                      "--frames",   std::to_string(frames),
                                      "--input",    (_dir / "input.jsonl").string(),
                                      "--data-dir", (_dir / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out;
        return AppMain(views, CreateGame, out, _err);
    }

    // The logged speeds of "Demo: threw <name> at <speed> m/s".
    std::vector<float> Throws(const engine::LogCapture& log, const std::string& name) const {
        std::vector<float> speeds;
        const std::string prefix = "Demo: threw " + name + " at ";
        for (const engine::LogEntry& entry : log.Entries()) {
            if (entry.message.rfind(prefix, 0) == 0)
                speeds.push_back(std::stof(entry.message.substr(prefix.size())));
        }
        return speeds;
    }

    // A folder of this run alone: runs of other builds on the machine may run the same test meanwhile.
    engine::testing::TempDir _tmp{
        "catgame_demo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    fs::path _dir = _tmp.Path();
    std::ostringstream _err;
};

TEST_F(DemoTest, ScriptedDragPicksUpTheRagdollShowsItHeldAndThrowsIt) {
    engine::LogCapture log;
    const fs::path shot = _dir / "held.png";
    ASSERT_EQ(Run(Throw(), 120, {"--screenshot", shot.string(), "--at-frame", "70"}), 0) << _err.str();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Demo: picked up Chest"));
    const std::vector<float> speeds = Throws(log, "Chest");
    ASSERT_EQ(speeds.size(), 1u);
    EXPECT_GT(speeds[0], 4.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);

    // While held, the chest is outlined in yellow.
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    int outline = 0;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = pixels + static_cast<std::size_t>(i) * 4;
        if (p[0] > 230 && p[1] > 190 && p[1] < 235 && p[2] < 60)
            ++outline;
    }
    stbi_image_free(pixels);
    EXPECT_GT(outline, 40);
}

TEST_F(DemoTest, ResetButtonBringsTheRoomBackAndAPressOnItPicksNothing) {
    engine::LogCapture log;
    const std::string script = Throw() + Step(150, "down", 270, 78) + Step(152, "up", 270, 78);
    ASSERT_EQ(Run(script, 160), 0) << _err.str();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Demo: room reset"));
    int pickUps = 0;
    for (const engine::LogEntry& entry : log.Entries())
        pickUps += entry.message.rfind("Demo: picked up", 0) == 0 ? 1 : 0;
    EXPECT_EQ(pickUps, 1);
}

TEST(DemoContent, TheRoomTemplateIsFound) {
    EXPECT_TRUE(fs::is_regular_file(DemoContentRoot() / "templates" / "DemoRoom.json"));
}

}  // namespace
}  // namespace app
