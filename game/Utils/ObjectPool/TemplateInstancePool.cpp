/*
 * Creates, hands out and releases copies of a template object. GetObject looks for a free instance
 * and otherwise makes one through the container; whether an instance is free is read from its
 * activity, so no separate record is kept. The delayed release waits on a cancellation token,
 * which RequestPoolUsage cancels and replaces.
 */
#include "game/Utils/ObjectPool/TemplateInstancePool.h"

#include <algorithm>

#include "engine/async/Wait.h"
#include "engine/core/Instantiate.h"
#include "engine/di/DiContainer.h"

namespace game::Utils::ObjectPool {

namespace {

// Tests activity in the hierarchy, not the object's own flag, so an instance under a switched-off
// parent is free as well. One awaiting destruction is not.
bool IsFree(const engine::GameObject& object) {
    return !object.ActiveInHierarchy() && !object.IsDestroyRequested();
}

}  // namespace

TemplateInstancePool::TemplateInstancePool(engine::GameObject& templateObject, int startSize,
                                           engine::DiContainer& diContainer)
    : _diContainer(diContainer), _template(templateObject) {
    _parent = &engine::GameObject::Create("Pool").GetTransform();
    // GetObject leaves each instance active, which forces the next call to create another.
    // Switching them off inside this loop would make it reuse the first one and end with a single
    // instance.
    for (int i = 0; i < startSize; ++i) {
        GetObject(_parent.Get(), engine::Vector3::zero, engine::Quaternion(0, 0, 0, 0));
    }
    for (const engine::Ref<engine::GameObject>& instance : _pooledObjects) {
        if (instance) {
            instance->SetActive(false);
        }
    }
}

engine::GameObject& TemplateInstancePool::GetObject(engine::Transform* parent,
                                                    const engine::Vector3& position,
                                                    const engine::Quaternion& rotation) {
    engine::GameObject* instance = FindFree();
    if (!instance) {
        instance = &Create(position, rotation);
    }
    engine::Transform& transform = instance->GetTransform();
    // Compares squared length, so the limit is 1e-5 units: at x = 0.000001 (square 1e-12) the
    // instance stays put, at x = 0.00002 (4e-10) it moves to the requested position.
    if (transform.Position().SqrMagnitude() >= 1e-10f) {
        transform.SetPosition(position);
    }
    transform.SetRotation(rotation);
    if (parent) {
        // Keeps the world pose, so the position set above is not reinterpreted relative to the new
        // parent.
        transform.SetParent(parent, true);
    }
    instance->SetActive(true);
    return *instance;
}

void TemplateInstancePool::RequestPoolUsage() {
    _cts.Cancel();
    // A fresh source, so that a later ReleaseAsync does not wait on the token just cancelled.
    _cts = engine::CancellationTokenSource();
}

engine::Task<> TemplateInstancePool::ReleaseAsync() {
    co_await engine::Delay(RELEASE_DELAY, _cts.Token());
    Release();
}

void TemplateInstancePool::Release() {
    std::erase_if(_pooledObjects, [](const engine::Ref<engine::GameObject>& instance) {
        if (instance && IsFree(*instance)) {
            engine::Object::Destroy(instance.Get());
        }
        // Drops each entry, including instances in use, which the pool then no longer tracks.
        return true;
    });
    if (engine::Transform* holder = _parent.Get()) {
        engine::Object::Destroy(holder->GetGameObject());
    }
    _parent.Reset();
    // Ends other waits still pending on this token, such as that of a repeated unregistration.
    _cts.Cancel();
}

std::vector<engine::GameObject*> TemplateInstancePool::Instances() const {
    std::vector<engine::GameObject*> out;
    for (const engine::Ref<engine::GameObject>& instance : _pooledObjects) {
        if (engine::GameObject* object = instance.Get()) {
            out.push_back(object);
        }
    }
    return out;
}

engine::GameObject* TemplateInstancePool::FindFree() {
    // Dead references go first, since the loop below dereferences each entry unchecked.
    std::erase_if(_pooledObjects, [](const engine::Ref<engine::GameObject>& instance) { return !instance; });
    for (const engine::Ref<engine::GameObject>& instance : _pooledObjects) {
        if (IsFree(*instance)) {
            return instance.Get();
        }
    }
    return nullptr;
}

engine::GameObject& TemplateInstancePool::Create(const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) {
    engine::InstantiateParams params;
    params.parent = _parent.Get();
    params.position = position;
    params.rotation = rotation;
    params.beforeAwake = [this](engine::GameObject& root) { _diContainer.InjectInstance(root); };
    engine::GameObject& instance = engine::Instantiate(*_template, params);
    // Stays off until GetObject has placed it and switches it on.
    instance.SetActive(false);
    _pooledObjects.emplace_back(instance);
    return instance;
}

}  // namespace game::Utils::ObjectPool
