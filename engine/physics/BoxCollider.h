#pragma once

#include "engine/json/Fields.h"
#include "engine/physics/Collider.h"

namespace engine {

// A box of Size() around Center() (local space, scaled by the object's scale).
class BoxCollider : public Collider {
public:
    ENGINE_COMPONENT(BoxCollider)

    const Vector3& Center() const noexcept { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const noexcept { return _size; }
    // Negative sizes count by their magnitude.
    void SetSize(const Vector3& size);

    ENGINE_FIELDS(BoxCollider);
    physics_detail::ShapeDesc Describe() const override;

private:
    Vector3 _center;
    Vector3 _size = Vector3::one;
};

}  // namespace engine
