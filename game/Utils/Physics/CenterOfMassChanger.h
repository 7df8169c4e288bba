#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
}

namespace game::Utils::Physics {

// Authoring aid for the rigid body on the same object: holds a centre of mass in the body's local space
// that editing tools apply. It does nothing while the game runs.
class CenterOfMassChanger final : public engine::Component {
public:
    ENGINE_COMPONENT(CenterOfMassChanger)

    // Fetches the rigid body on the same object.
    void GetRigidbody();
    // Destroys this component.
    void Remove();
    // After an edit of the values: the fetched body's centre of mass becomes (x, y, z).
    void OnValidate();
    // Where the marker of radius SphereRadius() is drawn: the object's position plus its rotation
    // applied to (x, y, z).
    engine::Vector3 MarkerPosition() const;
    float SphereRadius() const { return _sphereRadius; }
    bool IsRigidbodySetUp() const { return _isRbSetupped; }

    ENGINE_FIELDS(CenterOfMassChanger);

private:
    float _x = 0.0f;
    float _y = 0.0f;
    float _z = 0.0f;
    float _sphereRadius = 0.1f;
    engine::Ref<engine::Rigidbody> _rb;
    bool _isRbSetupped = false;
};

}  // namespace game::Utils::Physics
