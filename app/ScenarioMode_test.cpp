// catgame --headless --scenario: a small game stands in for the cat game.

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AppMain.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Utils/Testing/TempDir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Logs the pointer's presses and releases with their pixels, and "ready" at frame 20; at frame 40 a crate
// comes in front of the camera. The UI text "Presses" shows how many presses came.
class PointerLogger : public engine::Component {
    ENGINE_COMPONENT(PointerLogger)

public:
    void Update() override {
        // Truncates the pointer position to whole pixels, so the scenarios can name it as plain
        // text such as "10,20".
        const auto at = [] {
            const engine::Vector2 p = engine::Input::MousePosition();
            return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
        };
        if (engine::Input::GetMouseButtonDown(0)) {
            engine::Log::Info("down at " + at() + " in frame " + std::to_string(engine::Time::FrameCount()));
            ++_presses;
        }
        // The first Update creates the text object and later ones reuse it, so "Presses" can be
        // found by name from the first frame on, showing "0" until a press comes.
        if (!_shown) {
            GameObject& presses = GameObject::Create("Presses");
            presses.ReplaceTransform<engine::ui::RectTransform>();
            _shown = &presses.AddComponent<engine::ui::Text>();
        }
        // Set after the press is counted, so the text already includes a press of the same frame.
        _shown->SetText(std::to_string(_presses));
        if (engine::Input::GetMouseButtonUp(0)) {
            engine::Log::Info("up at " + at() + " in frame " + std::to_string(engine::Time::FrameCount()));
        }
        // An exact comparison logs the line in one frame of a session; the tests build their frame
        // numbers on it.
        if (engine::Time::FrameCount() == 20) {
            engine::Log::Info("ready");
        }
        // The crate comes later than "ready" so that a scenario has to wait for a target that does
        // not exist yet.
        if (engine::Time::FrameCount() == 40) {
            GameObject& crate = engine::GameObject::Create("Crate");
            crate.AddComponent<engine::BoxCollider>();
        }
    }

private:
    using GameObject = engine::GameObject;
    // Starts from zero in each session, because the start callback in Run adds a new
    // PointerLogger.
    int _presses = 0;
    // Not owned: points at the component on "Presses", and null means it has not been created yet.
    engine::ui::Text* _shown = nullptr;
};

// Runs AppMain in-process on a scenario text. A test may call Run more than once: the output
// streams then start empty, but the data folder, _sessions and _rows carry over.
class ScenarioModeTest : public ::testing::Test {
protected:
    // Returns the exit code: 0 for a pass, 1 for a scenario that failed, 2 for input that was
    // refused. The options in `more` go after the fixed ones.
    int Run(const std::string& scenario, std::vector<std::string> more = {}) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // AppMain reads it.
        std::ofstream(_dir.Path() / "x.scenario") << scenario;
        std::vector<std::string> args = {"--headless", "--scenario", (_dir.Path() / "x.scenario").string(),
                                         "--data-dir", (_dir.Path() / "data").string()};
        args.insert(args.end(), more.begin(), more.end());
        // The views point into the strings of `args`, so they are taken only after the last
        // insert, which may move the strings, and `args` has to outlive the AppMain call.
        std::vector<std::string_view> views(args.begin(), args.end());
        _out.str("");
        _err.str("");
        return AppMain(
            views,
            [this](AppContext&) {
                // Runs once at the start of each session, so the count stays 0 when a scenario is
                // refused before it plays.
                ++_sessions;
                // Reads the same folder that --data-dir names, at the moment the session starts;
                // this shows whether the `pref` rows were written by then.
                _rows.push_back(engine::Preferences(_dir.Path() / "data").GetInt("visits"));
                GameObject& camera = GameObject::Create("Main Camera");
                camera.SetTag(engine::Camera::MAIN_CAMERA_TAG);
                camera.GetTransform().SetPosition({0, 0, -10});
                camera.AddComponent<engine::Camera>();
                GameObject::Create("Logger").AddComponent<PointerLogger>();
                return std::make_unique<Game>();
            },
            _out, _err);
    }

    using GameObject = engine::GameObject;
    game::Utils::Testing::TempDir _dir;
    std::ostringstream _out;
    std::ostringstream _err;
    int _sessions = 0;
    std::vector<int> _rows;
};

// "ready" is logged at frame 20, so the tap goes down at 21 and, with its default length, up at
// 23. The second tap lands at 275,480: the crate's screen point 270,480 plus the offset 5,0. Its
// frame is matched by a pattern, as it depends on when the crate becomes clickable.
TEST_F(ScenarioModeTest, StepsWaitForTheirConditionsAndAimAtTargets) {
    EXPECT_EQ(Run("pref int visits 3\n"
                  "wait until log \"ready\" within 30\n"
                  "tap 10,20\n"
                  "wait until text Presses \"1\" within 3\n"
                  "wait until clickable Crate within 40\n"
                  "tap Crate offset 5,0 for 3\n"
                  "expect \"ready\" once\n"
                  "expect \"down at 10,20 in frame 21\"\n"
                  "expect \"up at 10,20 in frame 23\"\n"
                  "expect re\"down at 275,480 in frame 4[0-9]\"\n"
                  "expect \"up at 275,480\"\n"
                  "never \"trouble\"\n"
                  "restart\n"
                  "wait 5\n"),
              0)
        << _err.str();
    EXPECT_EQ(_out.str(), "PASS x.scenario\n");
    EXPECT_EQ(_err.str(), "");
    EXPECT_EQ(_sessions, 2);
    // Both sessions see the value 3: the row is there before the first one and survives the
    // restart.
    EXPECT_EQ(_rows, (std::vector<int>{3, 3}));
}

// A loop goes on until its line comes; a close step that meets nothing goes on after its time.
TEST_F(ScenarioModeTest, RepeatUntilAndCloseGoOnByWhatComes) {
    // A tap takes 3 frames and the wait 3 more, so the presses come at frames 1, 7, 13 and 19.
    // "ready" at 20 ends the loop; another round would press at 25, which the `never` line rules
    // out. The close step keeps the session running past that frame.
    EXPECT_EQ(Run("repeat until log \"ready\" within 60\ntap 5,5\nwait 3\nend\nclose Modal within 5\n"
                  "expect \"down at 5,5 in frame 1\"\nexpect \"down at 5,5 in frame 19\"\nnever \"down at "
                  "5,5 in frame 25\"\n"),
              0)
        << _err.str();
}

// A scenario that fails says in one line which statement, at which frame, and what the log said last.
TEST_F(ScenarioModeTest, TheFirstUnmetExpectationEndsTheRunWithExitCodeOne) {
    // Message is only the beginning of the expected line. Its frames follow from the steps: a tap
    // from frame 1 ends at 4, and 5 more frames give 9. The loop looks at its deadline between
    // steps, at 1, 4, 7, 10 and 13, so a limit of 10 frames is reported at 13.
    const struct {
        const char* Scenario;
        const char* Message;
    } cases[] = {
        {"wait 2\nwait until log \"never\" within 10\nwait 100\n",
         "FAIL x.scenario:2: wait until log \"never\" within 10: not met within 10 frames (frame 13)"},
        {"expect \"down at\" by 10\n", "FAIL x.scenario:1: expect \"down at\" by 10: not logged (frame 11)"},
        {"wait 30\nnever \"ready\"\n", "FAIL x.scenario:2: never \"ready\": came at frame 20"},
        {"tap Crate\n", "FAIL x.scenario:1: tap Crate: no active object Crate (frame 1)"},
        {"at 5\nat 3\n", "FAIL x.scenario:2: at 3: frame 3 had passed already (frame 5)"},
        {"repeat until log \"never\" within 10\nwait 3\nend\n",
         "FAIL x.scenario:1: repeat until log \"never\" within 10: \"never\" not logged within 10 frames "
         "(frame 13)"},
        {"wait until log \"ready\" within 30\nwait 400\n",
         "FAIL x.scenario:2: the run ended after 50 frames"},
        {"tap 5,5\nwait until text Presses re\"^2$\" within 5\n",
         "FAIL x.scenario:2: wait until text Presses re\"^2$\" within 5: not met within 5 frames (it shows "
         "\"1\") (frame 9)"},
        {"wait until text Crate \"1\" within 45\n",
         "FAIL x.scenario:1: wait until text Crate \"1\" within 45: not met within 45 frames (it has no UI "
         "text) (frame 46)"},
        {"tap 5,5\ntap 5,5\nwait 3\nexpect \"up at\"\nexpect \"down at\" once\n",
         "FAIL x.scenario:5: expect \"down at\" once: came again at frame 4 (first at frame 1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scenario);
        // The cap of 50 frames is what ends the `wait 400` case; the other cases fail before it.
        EXPECT_EQ(Run(c.Scenario, {"--frames", "50"}), 1);
        // rfind with position 0 tests for a prefix; the recent log lines that follow the message
        // are left open.
        EXPECT_EQ(_err.str().rfind(c.Message, 0), 0u) << _err.str();
        // A copy, because str() returns a new string on each call and both iterators must come
        // from the same one.
        const std::string err = _err.str();
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(_out.str(), "");
    }
    // Fails after frame 20, so the report has a log line to quote, with its frame in brackets.
    Run("wait 30\nwait until log \"nothing\" within 2\n");
    EXPECT_NE(_err.str().find(" | [20] ready"), std::string::npos) << _err.str();
}

// An online scenario needs the address of the services; with it, it plays as any other.
TEST_F(ScenarioModeTest, AnOnlineScenarioNeedsTheServicesAddress) {
    EXPECT_EQ(Run("online\nwait 3\n"), 2);
    EXPECT_EQ(_err.str(),
              "catgame: --scenario x.scenario plays online: it needs --services-url URL (tools/scenarios/run "
              "starts a local services server for it)\n");
    // Checked before the second Run, which would raise the count.
    EXPECT_EQ(_sessions, 0);
    EXPECT_EQ(Run("online\nwait 3\n", {"--services-url", "http://127.0.0.1:9"}), 0) << _err.str();
    EXPECT_EQ(_out.str(), "PASS x.scenario\n");
}

TEST_F(ScenarioModeTest, ABadScenarioIsBadInput) {
    EXPECT_EQ(Run("wait 3\nleap 4\n"), 2);
    EXPECT_EQ(_err.str(),
              "catgame: --scenario x.scenario:2: unknown statement 'leap' (see tools/scenarios/README.md)\n");
    EXPECT_EQ(_sessions, 0);
    // The options alone are refused here: the scenario is valid, and x.jsonl is not created by
    // this test.
    EXPECT_EQ(Run("wait 3\n", {"--input", "x.jsonl"}), 2);
    EXPECT_EQ(_err.str(),
              "catgame: --scenario plays its own steps and takes its own pictures: not with --input\n");
}

TEST_F(ScenarioModeTest, ProbesAndScreenshotsDrawTheFramesTheyNeed) {
    const fs::path pictures = _dir.Path() / "pictures";
    fs::create_directories(pictures);
    // The camera clears to its background colour and draws nothing: every frame looks the same.
    EXPECT_EQ(Run("wait 3\ncapture first\nscreenshot a.png\nprobe 10,10,5,5 differs from first\n",
                  {"--screenshot-dir", pictures.string()}),
              1);
    // Stops before the colour values, so the test does not depend on the background colour.
    EXPECT_EQ(_err.str().rfind("FAIL x.scenario:4: probe 10,10,5,5 differs from first: the same as first "
                               "(mean difference 0, mean colour ",
                               0),
              0u)
        << _err.str();
    // The picture stays on disk although a later step failed the run.
    EXPECT_TRUE(fs::is_regular_file(pictures / "a.png"));
    EXPECT_EQ(Run("wait 3\nprobe 0,0,10,10 colour 200,0,0\n"), 1);
    EXPECT_EQ(_err.str().rfind("FAIL x.scenario:2: probe 0,0,10,10 colour 200,0,0: mean colour ", 0), 0u)
        << _err.str();
}

}  // namespace
}  // namespace app
