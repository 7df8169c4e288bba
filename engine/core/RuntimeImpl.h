#pragma once

// Internal state of a Runtime, shared by the core's own sources. Not for other modules.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadOperation.h"

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    std::int64_t frameCount = 0;
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
    double startMonotonic = 0;
    bool inFixedStep = false;
};

struct ApplicationState {
    bool focused = true;
    bool paused = false;
    bool quitting = false;
    bool quitRequested = false;
    int targetFrameRate = -1;
    InternetReachability reachability = InternetReachability::ReachableViaLocalAreaNetwork;
    std::string persistentDataPath;
    std::string identifier = "com.catgame";
    std::string version = "0.1.0";
    Event<bool> focusChanged;
    Event<bool> pauseChanged;
    Event<> quittingEvent;
    std::function<void(std::string_view)> openUrl;
};

class RuntimeImpl {
public:
    RuntimeImpl();
    ~RuntimeImpl();

    // The state of the current runtime, or nullptr.
    static RuntimeImpl* Current() noexcept;

    // Objects.
    GameObject& NewObject(std::string name, bool dormant, Transform* parent);
    Scene& ActiveScene() noexcept { return gameScene ? *gameScene : *projectScene; }
    void AddRoot(GameObject& object, Scene& scene);
    void RemoveRoot(GameObject& object);

    // Component life cycle.
    void ActivateComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void QueueStart(Component& component);
    void QueueDestroy(Object& object);

    // Runs one callback, logging an exception as "<Class>.<callback>: <message>".
    template <class F>
    static void Guard(const Component& component, const char* callback, F&& f) {
        try {
            f();
        } catch (...) {
            LogCallbackError(component, callback);
        }
    }
    static void LogCallbackError(const Component& component, const char* callback);

    // Calls `callback` on every active, enabled, awake component (creation order).
    void Broadcast(const char* name, const std::function<void(Component&)>& callback);

    void Frame(float unscaledDeltaTime);
    void ProcessDestroyQueue();
    void Shutdown();
    void RunHooks(const std::vector<std::function<void()>>& hooks);

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::unique_ptr<Scene> projectScene;
    std::unique_ptr<Scene> gameScene;
    std::vector<std::unique_ptr<Scene>> retiredScenes;
    // Components that ever woke, in creation order; null slots are compacted at the end of a frame.
    std::vector<Component*> registry;
    bool registryDirty = false;
    // The same components, per pass (Update, LateUpdate, FixedUpdate), only those that take part in it.
    std::vector<Component*> passRegistry[Component::PASS_COUNT];
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Object>> destroyQueue;
    PlayerLoop loop;
    TimeState time;
    ApplicationState app;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> sceneBuilders;
    std::vector<std::pair<std::string, SceneLoadOperation>> pendingLoads;
    Event<Scene&> sceneLoaded;
    bool inFrame = false;
    LoopPhase phase = LoopPhase::Initialization;
    bool shutDown = false;
    std::vector<std::function<void()>> shutdownStartHooks;
    std::vector<std::function<void()>> shutdownHooks;
    double lastFrameMonotonic = -1;

private:
    void Register(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();
    void RunStarts();
    template <void (Component::*Callback)()>
    void RunPass(int pass, const char* name);
    void DestroyObjectNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void FreeTree(GameObject& root);
    void RunSceneLoads();
};

}  // namespace engine
