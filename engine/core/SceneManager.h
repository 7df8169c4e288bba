#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/SceneLoadOperation.h"

namespace engine {

class GameObject;
class Scene;

// Scenes of the current Runtime: the persistent project scene and one game scene.
//
// LoadScene(name) works in single mode: at the end of the frame (after that frame's deferred
// destructions) the current game scene is destroyed (OnDisable/OnDestroy of all its objects run),
// a new scene of that name becomes the active scene, the builder registered for the name creates its
// objects (they wake during the build and start on the next frame), SceneLoaded is raised and the
// operation completes. Before any load, the project scene is the active scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers (or replaces) the builder of a scene name.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsSceneRegistered(std::string_view name);
    // Queues a load; an unregistered name completes the operation with an error (and logs it).
    static SceneLoadOperation LoadScene(std::string_view name);

    // Where new objects go: the game scene if one is loaded, else the project scene.
    static Scene& GetActiveScene();
    static Scene& GetProjectScene();
    // The game scene, or nullptr before the first load.
    static Scene* GetGameScene();
    // Loaded scenes: the project scene first, then the game scene.
    static std::size_t SceneCount();
    static Scene& GetSceneAt(std::size_t index);

    // Moves the root of `object` into the project scene so that it survives scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // Raised after a scene was built.
    static Event<Scene&>& SceneLoaded();
};

}  // namespace engine
