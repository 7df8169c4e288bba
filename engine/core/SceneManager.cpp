/*
 * A static front over the current Runtime's internal state: it registers builders, queues loads
 * and answers scene queries, while the runtime performs the loads later. Each call looks up the
 * current runtime, so one must exist, otherwise Runtime::Current throws.
 */
#include "engine/core/SceneManager.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
RuntimeImpl& Rt() {
    return Runtime::Current().Impl();
}
}  // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
    Rt().sceneBuilders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsSceneRegistered(std::string_view name) {
    const auto& builders = Rt().sceneBuilders;
    return builders.find(name) != builders.end();
}

// The queued copy shares its state with the returned one, so completing it is visible to the
// caller. The name isn't checked here; an unknown one fails when the load runs.
SceneLoadOperation SceneManager::LoadScene(std::string_view name) {
    SceneLoadOperation operation;
    operation._state->sceneName = std::string(name);
    Rt().pendingLoads.emplace_back(std::string(name), operation);
    return operation;
}

Scene& SceneManager::GetActiveScene() {
    return Rt().ActiveScene();
}
Scene& SceneManager::GetProjectScene() {
    return *Rt().projectScene;
}
Scene* SceneManager::GetGameScene() {
    return Rt().gameScene.get();
}
std::size_t SceneManager::SceneCount() {
    return Rt().gameScene ? 2 : 1;
}

Scene& SceneManager::GetSceneAt(std::size_t index) {
    RuntimeImpl& rt = Rt();
    if (index == 0)
        return *rt.projectScene;
    if (index == 1 && rt.gameScene)
        return *rt.gameScene;
    throw std::out_of_range("SceneManager::GetSceneAt: no scene at this index");
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    RuntimeImpl& rt = Rt();
    GameObject& root = object.GetTransform().Root().GetGameObject();
    // Returning early leaves a root that is already persistent at its place among its siblings.
    if (root.GetScene() == rt.projectScene.get())
        return;
    rt.RemoveRoot(root);
    rt.AddRoot(root, *rt.projectScene);
}

Event<Scene&>& SceneManager::SceneLoaded() {
    return Rt().sceneLoaded;
}

}  // namespace engine
