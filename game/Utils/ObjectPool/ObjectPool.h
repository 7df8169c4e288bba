#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game::Utils::ObjectPool {

// A pool of copies of one component template, owned by its user. An instance is free while its object
// is not active in the hierarchy; handing it out activates it, switching it off gives it back. The
// pool grows by one whenever every instance is in use and never tracks what it handed out.
template <class T>
requires std::is_base_of_v<engine::Component, T>
class ObjectPool {
public:
    // Makes `startSize` free instances (placed under `parent` when given).
    ObjectPool(T& obj, engine::Transform* parent, int startSize) : _template(obj) {
        for (int i = 0; i < startSize; ++i) {
            GetObject(parent, engine::Vector3::zero, engine::Quaternion(0, 0, 0, 0));
        }
        for (const engine::Ref<T>& instance : _pooledObjects) {
            if (T* t = instance.Get()) {
                t->GetGameObject().SetActive(false);
            }
        }
    }

    // The first free instance in creation order, or a new one. A reused instance that lies at the world
    // origin keeps its place; any other is moved to `position`. Then its world rotation is set, it moves
    // under `parent` (keeping its world pose) when one is given, and it is switched on.
    T& GetObject(engine::Transform* parent, const engine::Vector3& position,
                 const engine::Quaternion& rotation) {
        T* instance = FindFree();
        if (!instance) {
            instance = &Create(position, rotation);
        }
        engine::Transform& transform = instance->GetTransform();
        if (transform.Position().SqrMagnitude() >= 1e-10f) {
            transform.SetPosition(position);
        }
        transform.SetRotation(rotation);
        if (parent) {
            transform.SetParent(parent, true);
        }
        instance->GetGameObject().SetActive(true);
        return *instance;
    }

    // Gives the instance back by switching its object off.
    void Deactivate(T& obj) { obj.GetGameObject().SetActive(false); }

    // Destroys every free instance; instances in use stay in the list, untouched.
    void Release() {
        std::erase_if(_pooledObjects, [](const engine::Ref<T>& instance) {
            T* t = instance.Get();
            if (!t) {
                return true;
            }
            if (IsFree(*t)) {
                engine::Object::Destroy(t->GetGameObject());
                return true;
            }
            return false;
        });
    }

    // Live instances, in creation order.
    std::vector<T*> Instances() const {
        std::vector<T*> out;
        for (const engine::Ref<T>& instance : _pooledObjects) {
            if (T* t = instance.Get()) {
                out.push_back(t);
            }
        }
        return out;
    }

private:
    static bool IsFree(const T& instance) {
        const engine::GameObject& object = instance.GetGameObject();
        return !object.ActiveInHierarchy() && !object.IsDestroyRequested();
    }

    T* FindFree() {
        // Instances destroyed by other code leave the list.
        std::erase_if(_pooledObjects, [](const engine::Ref<T>& instance) { return !instance; });
        for (const engine::Ref<T>& instance : _pooledObjects) {
            if (IsFree(*instance)) {
                return instance.Get();
            }
        }
        return nullptr;
    }

    T& Create(const engine::Vector3& position, const engine::Quaternion& rotation) {
        T& instance = engine::Instantiate(*_template, position, rotation);
        instance.GetGameObject().SetActive(false);
        _pooledObjects.emplace_back(instance);
        return instance;
    }

    std::vector<engine::Ref<T>> _pooledObjects;
    engine::Ref<T> _template;
};

}  // namespace game::Utils::ObjectPool
