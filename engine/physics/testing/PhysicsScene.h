#pragma once

// Test helpers for engine/physics: a Runtime with a few ways to make bodies. Included by tests only.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::testing {

class PhysicsScene {
public:
    PhysicsScene() = default;

    // Runs whole frames of one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            runtime.Frame(Time::FixedDeltaTime());
    }

    GameObject& Object(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }

    // A static box: ground is StaticBox("Ground", {0, -0.5f, 0}, {20, 1, 20}).
    BoxCollider& StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                           int layer = 0) {
        GameObject& go = Object(name, position, layer);
        BoxCollider& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }

    Rigidbody& Ball(const std::string& name, const Vector3& position, float radius = 0.5f, int layer = 0) {
        GameObject& go = Object(name, position, layer);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        return go.AddComponent<Rigidbody>();
    }

    Rigidbody& Crate(const std::string& name, const Vector3& position, const Vector3& size = Vector3::one,
                     int layer = 0) {
        GameObject& go = Object(name, position, layer);
        go.AddComponent<BoxCollider>().SetSize(size);
        return go.AddComponent<Rigidbody>();
    }

    Runtime runtime;
};

}  // namespace engine::testing
