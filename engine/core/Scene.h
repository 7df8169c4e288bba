#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A set of root objects. There is the persistent project scene (objects marked by
// SceneManager::DontDestroyOnLoad live there) and at most one game scene, loaded by name.
class Scene {
public:
    const std::string& Name() const noexcept { return _name; }
    bool IsPersistent() const noexcept { return _persistent; }
    bool IsLoaded() const noexcept { return _loaded; }
    // Root objects in sibling order.
    const std::vector<GameObject*>& GetRootGameObjects() const noexcept { return _roots; }
    std::size_t RootCount() const noexcept { return _roots.size(); }

    Scene(std::string name, bool persistent) : _name(std::move(name)), _persistent(persistent) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class RuntimeImpl;
    friend class Transform;
    friend class GameObject;

    std::string _name;
    bool _persistent = false;
    bool _loaded = true;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
