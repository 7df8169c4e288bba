#pragma once

#include <memory>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class DiContainer;
}

namespace game::Utils::ObjectPool {

// A pool of copies of one scene-object template, made through the container (their components are
// injected) under a holder object "Pool" of its own, able to release itself after a delay.
class TemplateInstancePool {
public:
    static constexpr float RELEASE_DELAY = 10.0f;

    TemplateInstancePool(engine::GameObject& templateObject, int startSize, engine::DiContainer& diContainer);
    TemplateInstancePool(const TemplateInstancePool&) = delete;
    TemplateInstancePool& operator=(const TemplateInstancePool&) = delete;

    // The template; null once it has been destroyed.
    engine::GameObject* Template() const { return _template.Get(); }

    // As ObjectPool::GetObject, returning the instance's object.
    engine::GameObject& GetObject(engine::Transform* parent, const engine::Vector3& position,
                                  const engine::Quaternion& rotation);
    void Deactivate(engine::GameObject& obj) { obj.SetActive(false); }

    // Cancels a pending delayed release.
    void RequestPoolUsage();
    // Waits RELEASE_DELAY seconds of game time, then releases; ends cancelled when RequestPoolUsage
    // comes first.
    engine::Task<> ReleaseAsync();
    // Destroys the free instances and the holder (with every instance still under it); instances
    // moved under other parents survive. A second release does nothing more.
    void Release();

    // Live instances, in creation order.
    std::vector<engine::GameObject*> Instances() const;
    engine::Transform* Holder() const { return _parent.Get(); }

private:
    engine::GameObject* FindFree();
    engine::GameObject& Create(const engine::Vector3& position, const engine::Quaternion& rotation);

    engine::DiContainer& _diContainer;
    std::vector<engine::Ref<engine::GameObject>> _pooledObjects;
    engine::Ref<engine::Transform> _parent;
    engine::CancellationTokenSource _cts;
    engine::Ref<engine::GameObject> _template;
};

}  // namespace game::Utils::ObjectPool
