#pragma once

// One run of the whole game, as catgame builds it, for the tests that play it: the source tree's content,
// a 540 x 960 screen, the scripted input and 1/60 s frames.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputDriver.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Bootstrap/SceneContext.h"

namespace game::Bootstrap::Testing {

inline std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

// The settings of a run on a data folder; the tutorial is counted as done unless the test is about it.
inline GameApplicationSettings RunSettings(const std::filesystem::path& data, bool skipTutorial = true) {
    GameApplicationSettings settings;
    settings.DataDir = data;
    settings.ContentRoot = ContentRoot();
    settings.SkipTutorial = skipTutorial;
    return settings;
}

// Made, the game runs `warmUp` frames (240: the cat stands in the street with the main screen).
class GameRun {
public:
    explicit GameRun(const GameApplicationSettings& settings, int warmUp = 240) {
        engine::Screen::SetSize(540, 960);
        engine::InputDriver::Reset();
        _application = std::make_unique<GameApplication>(settings);
        Frames(warmUp);
    }
    explicit GameRun(const std::filesystem::path& data) : GameRun(RunSettings(data)) {}
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;
    ~GameRun() {
        _runtime.Shutdown();
        _application.reset();
        engine::InputDriver::Reset();
    }

    // One frame; `steps` are the pointer's steps within it at the screen point `at`: 'd' press, 'm' move,
    // 'u' release.
    void Frame(std::string_view steps = {}, const engine::Vector3& at = engine::Vector3::zero) {
        engine::InputDriver::BeginFrame();
        for (const char step : steps) {
            if (step == 'd') {
                engine::InputDriver::Press(0, at.x, at.y);
            } else if (step == 'u') {
                engine::InputDriver::Release(0, at.x, at.y);
            } else if (step == 'm') {
                engine::InputDriver::Move(at.x, at.y);
            }
        }
        _runtime.Frame(1.0f / 60.0f);
    }
    void Frame(char step, const engine::Vector3& at) { Frame(std::string_view(&step, 1), at); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A tap within one frame at the screen point.
    void Tap(const engine::Vector3& at) {
        Frame('d', at);
        Frame('u', at);
    }

    GameApplication& Application() { return *_application; }
    engine::DiContainer& Project() { return _application->ProjectContainer(); }
    engine::DiContainer& Scene() {
        return *engine::GameObject::Find("SceneContext")->GetComponent<SceneContext>()->GetContainer();
    }
    // The first component of the kind in the loaded location (inactive objects too).
    template <class T>
    T* InLocation(const char* location = "PF_Street_Location(Clone)") {
        engine::GameObject* root = engine::GameObject::Find(location);
        return root ? root->GetComponentInChildren<T>(true) : nullptr;
    }
    // Closes the simulated advert on the screen, if one is (an interstitial before a cat interaction).
    bool CloseAdvert() {
        for (std::size_t i = 0; i < engine::SceneManager::SceneCount(); ++i) {
            for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
                if (root->Name() != "AdvertPanel") {
                    continue;
                }
                for (engine::ui::Button* button : root->GetComponentsInChildren<engine::ui::Button>()) {
                    if (button->GetGameObject().Name() == "AdvertCloseButton") {
                        button->Press();
                        return true;
                    }
                }
            }
        }
        return false;
    }
    // How many messages of the run contain `part`.
    std::size_t Lines(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.message.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::LogCapture log;

private:
    engine::Runtime _runtime;
    std::unique_ptr<GameApplication> _application;
};

}  // namespace game::Bootstrap::Testing
