#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

// The progress of one SceneManager::LoadScene call. Copies share one state.
// Completes at the end of the frame in which the load runs; OnCompleted callbacks run then, or at
// once when registered after completion.
class SceneLoadOperation {
public:
    SceneLoadOperation();

    bool IsDone() const noexcept { return _state->done; }
    // Done without error (the scene name was registered and its builder did not throw).
    bool Succeeded() const noexcept { return _state->done && _state->error.empty(); }
    const std::string& Error() const noexcept { return _state->error; }
    const std::string& SceneName() const noexcept { return _state->sceneName; }
    // The loaded scene once done (nullptr on failure or after another load replaced it).
    Scene* GetScene() const noexcept { return _state->scene; }
    void OnCompleted(std::function<void()> callback) const;

private:
    friend class RuntimeImpl;
    friend class SceneManager;
    struct State {
        bool done = false;
        std::string sceneName;
        std::string error;
        Scene* scene = nullptr;
        std::vector<std::function<void()>> callbacks;
    };
    void Complete(Scene* scene, std::string error) const;
    std::shared_ptr<State> _state;
};

}  // namespace engine
