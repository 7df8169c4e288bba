#pragma once

#include <functional>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// How to place a copy made by Instantiate.
struct InstantiateParams {
    // Parent of the copy (null: root of the active scene).
    Transform* parent = nullptr;
    // With a parent: keep the original's world pose (true) or its local pose under the parent (false).
    bool worldPositionStays = false;
    // World pose of the copy; overrides the above.
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    // Runs on the copy's root after the copy is complete and before any of its callbacks (injection).
    std::function<void(GameObject&)> beforeAwake;
};

// Copies an object tree (dormant templates included): the root's name gets "(Clone)" appended
// ("Cat" -> "Cat(Clone)"); names, layers, tags, active flags, local poses are copied, and every
// component through NewInstance/CopyTo (a component that cannot be copied is left out with an error
// log). The copy is never dormant: Awake/OnEnable of its active part run inside this call; Start
// waits for the next Start phase.
GameObject& Instantiate(const GameObject& original, const InstantiateParams& params = {});
GameObject& Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the object of `component` and returns the matching component of the copy.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component,
                                                        const InstantiateParams& params = {}) {
    const GameObject& original = component.GetGameObject();
    std::size_t index = 0;
    while (&original.GetComponentAt(index) != &component)
        ++index;
    GameObject& copy = Instantiate(original, params);
    // Components that could not be copied are absent: find the copy by class among the rest.
    if (index < copy.ComponentCount()) {
        if (T* t = dynamic_cast<T*>(&copy.GetComponentAt(index)))
            return *t;
    }
    if (T* t = copy.GetComponent<T>())
        return *t;
    throw std::runtime_error("Instantiate: the component could not be copied");
}
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, Transform* parent,
                                                        bool worldPositionStays = false) {
    InstantiateParams p;
    p.parent = parent;
    p.worldPositionStays = worldPositionStays;
    return Instantiate(component, p);
}
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& component, const Vector3& position,
                                                        const Quaternion& rotation,
                                                        Transform* parent = nullptr) {
    InstantiateParams p;
    p.parent = parent;
    p.position = position;
    p.rotation = rotation;
    return Instantiate(component, p);
}

}  // namespace engine
