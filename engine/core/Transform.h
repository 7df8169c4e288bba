#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformObserver.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// Space of Translate/Rotate arguments.
enum class Space { World, Self };

// Position, rotation and scale of a GameObject, relative to its parent; the first component of every
// object. Engine conventions (see engine/math): left-handed, y up, z forward, Euler angles in degrees
// applied z, then x, then y, read back in [0, 360).
//
// World values are computed from the parent chain on every call (no cache). Changes are told to the
// observers of the transform and of its descendants (TransformObserver.h).
// World scale (LossyScale) is approximate under rotated, non-uniformly scaled parents, and so is a
// re-parent that keeps the world pose under such a parent (the world scale is matched per axis).
class Transform : public Component {
public:
    ENGINE_COMPONENT(Transform)

    Transform() = default;
    ~Transform() override;

    Vector3 Position() const;
    void SetPosition(const Vector3& position);
    const Vector3& LocalPosition() const noexcept { return _localPosition; }
    void SetLocalPosition(const Vector3& position) noexcept {
        if (!SameBits(_localPosition, position)) {
            _localPosition = position;
            Changed();
        }
    }

    Quaternion Rotation() const;
    void SetRotation(const Quaternion& rotation);
    const Quaternion& LocalRotation() const noexcept { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) noexcept { AssignRotation(rotation.Normalized()); }

    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    const Vector3& LocalScale() const noexcept { return _localScale; }
    void SetLocalScale(const Vector3& scale) noexcept {
        if (!SameBits(_localScale, scale)) {
            _localScale = scale;
            Changed();
        }
    }
    // World scale (approximate, see above).
    Vector3 LossyScale() const;

    // World axes of the object: local z, y, x.
    Vector3 Forward() const { return Rotation() * Vector3::forward; }
    Vector3 Up() const { return Rotation() * Vector3::up; }
    Vector3 Right() const { return Rotation() * Vector3::right; }
    Vector3 Back() const { return Rotation() * Vector3::back; }
    // Turns the object so that its forward points along `forward` (its up stays as close to world up).
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward, Vector3::up)); }

    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    // Local point -> world point (scale, rotation, translation of this object and its parents).
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    // Directions: rotation only (unit length preserved).
    Vector3 TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    // Vectors: rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Moves by `translation`, given in the object's own axes (Space::Self, the default) or world axes.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    // Turns by Euler angles (degrees), about the object's own axes (default) or world axes.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    // Turns about a world axis through a world point.
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    // Points forward at `worldPosition`, up as close to `worldUp` as possible.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) {
        LookAt(target.Position(), worldUp);
    }

    Transform* Parent() const noexcept { return _parent; }
    // Same as SetParent(parent, true): the world pose is kept.
    void SetParent(Transform* parent) { SetParent(parent, true); }
    // Moves under `parent` (null = root of the scene of the current root) as its last child. With
    // worldPositionStays the world pose is kept, else the local pose. A parent inside this subtree is
    // refused with an error log. Activation follows the new parent (callbacks run).
    void SetParent(Transform* parent, bool worldPositionStays);
    Transform& Root() noexcept;
    bool IsChildOf(const Transform& ancestor) const noexcept;

    std::size_t ChildCount() const noexcept { return _children.size(); }
    // Children in sibling order.
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const noexcept { return _children; }
    // Direct child by name, or a path "a/b/c" of names; nullptr when not found.
    Transform* Find(std::string_view path) const;

    // Position among the siblings (or among the scene's roots for a root).
    std::size_t SiblingIndex() const noexcept;
    // Moves to `index` among the siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // A UI rect transform (engine/ui/RectTransform.h), known without a cast.
    bool IsRect() const noexcept { return _rect; }

protected:
    struct RectTag {};
    explicit Transform(RectTag) : _rect(true) {}
    // Runs after this transform got a new parent (SetParent, or taking an old transform's place).
    virtual void ParentChanged() {}

private:
    friend class GameObject;
    friend class RuntimeImpl;
    friend class TransformObserver;

    template <class V>
    static bool SameBits(const V& a, const V& b) noexcept {
        static_assert(sizeof(V) % sizeof(float) == 0, "made of floats only");
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    void AssignRotation(const Quaternion& rotation) noexcept {
        if (!SameBits(_localRotation, rotation)) {
            _localRotation = rotation;
            Changed();
        }
    }
    void Changed() noexcept {
        if (_observedBelow)
            NotifyTree();
    }
    // Tells the observers of this transform and of the descendants that have any.
    void NotifyTree() noexcept;
    // Tells this transform's own observers (its object's layer changed).
    void NotifyOwn() noexcept;
    // Marks this transform and its ancestors as having an observer at or below them.
    void MarkObserved() noexcept;
    // Takes over the observers of the transform whose place this one takes.
    void TakeObservers(Transform& old) noexcept;

    bool _rect = false;
    // Whether an observer sits on this transform or below it; kept once set (it only saves walks).
    bool _observedBelow = false;
    std::vector<TransformObserver*> _observers;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition = Vector3::zero;
    Quaternion _localRotation = Quaternion::identity;
    Vector3 _localScale = Vector3::one;
};

}  // namespace engine
