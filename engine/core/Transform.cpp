/*
 * Computes world poses by walking the parent chain over stored local values, and sets world poses
 * by converting them into the parent's space first. Changes to the pose or the parent end in
 * Changed, which notifies observers downwards and skips subtrees whose _observedBelow flag is
 * unset. The code relies on one invariant: a transform with that flag set has it set on all its
 * ancestors. Parent and child links are kept in step by SetParent, while roots are listed in their
 * scene.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// A flattened axis has no inverse; returning 0 keeps infinities and NaN out of the inverse
// transforms.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}
Vector3 InverseScale(const Vector3& v, const Vector3& s) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}
}  // namespace

// Clears the links directly, since Observe(nullptr) would erase from the list being walked.
// Observers are not notified.
Transform::~Transform() {
    for (TransformObserver* observer : _observers)
        observer->_observed = nullptr;
}

// Keeps both sides of the link in step. It does not call TransformChanged, so a new observer must
// read the initial state itself.
void TransformObserver::Observe(Transform* transform) {
    if (transform == _observed)
        return;
    if (_observed)
        std::erase(_observed->_observers, this);
    _observed = transform;
    if (transform) {
        transform->_observers.push_back(this);
        transform->MarkObserved();
    }
}

TransformObserver::~TransformObserver() {
    Observe(nullptr);
}

void Transform::NotifyTree() noexcept {
    NotifyOwn();
    for (Transform* child : _children) {
        if (child->_observedBelow)
            child->NotifyTree();
    }
}

void Transform::NotifyOwn() noexcept {
    // Indexed, with the size read again on each pass, because a callback that adds an observer may
    // reallocate the list.
    for (std::size_t i = 0; i < _observers.size(); ++i)
        _observers[i]->TransformChanged();
}

void Transform::MarkObserved() noexcept {
    // Can stop at the first flagged transform, as everything above it is flagged already.
    for (Transform* t = this; t && !t->_observedBelow; t = t->_parent)
        t->_observedBelow = true;
}

void Transform::TakeObservers(Transform& old) noexcept {
    _observers = std::move(old._observers);
    // The old transform must end up with an empty list, or its destructor would null the links
    // that now point here.
    old._observers.clear();
    for (TransformObserver* observer : _observers)
        observer->_observed = this;
    if (old._observedBelow)
        MarkObserved();
    Changed();
}

Vector3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::Rotation() const {
    Quaternion q = _localRotation;
    // Each parent multiplies from the left, so the root's rotation is applied last. Scale plays no
    // part.
    for (const Transform* p = _parent; p; p = p->_parent)
        q = p->_localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World is parent times local, so local is the parent's inverse times world.
    AssignRotation(_parent ? (Quaternion::Inverse(_parent->Rotation()) * rotation).Normalized()
                           : rotation.Normalized());
}

// Sends each local axis through the full matrix, undoes the world rotation and keeps the matching
// component. Parent scale 2 and local scale 3 without rotation give 6; shear lands in the
// components that are dropped.
Vector3 Transform::LossyScale() const {
    if (!_parent)
        return _localScale;
    const Matrix4x4 m = LocalToWorldMatrix();
    const Quaternion inverse = Quaternion::Inverse(Rotation());
    const Vector3 x = inverse * m.MultiplyVector(Vector3::right);
    const Vector3 y = inverse * m.MultiplyVector(Vector3::up);
    const Vector3 z = inverse * m.MultiplyVector(Vector3::forward);
    return {x.x, y.y, z.z};
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 m = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    for (const Transform* p = _parent; p; p = p->_parent) {
        m = Matrix4x4::TRS(p->_localPosition, p->_localRotation, p->_localScale) * m;
    }
    return m;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 v = point;
    for (const Transform* t = this; t; t = t->_parent) {
        // Order matters: scale, rotate, then move. Point x = 1 with scale 2 and position 5 gives
        // 7.
        v = t->_localRotation * Vector3::Scale(t->_localScale, v) + t->_localPosition;
    }
    return v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    // Runs from the root down, undoing the outermost parent first, then move, rotation and scale
    // of this level: (7 - 5) / 2 = 1.
    Vector3 v = _parent ? _parent->InverseTransformPoint(point) : point;
    return InverseScale(Quaternion::Inverse(_localRotation) * (v - _localPosition), _localScale);
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(Rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 v = vector;
    for (const Transform* t = this; t; t = t->_parent)
        v = t->_localRotation * Vector3::Scale(t->_localScale, v);
    return v;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Vector3 v = _parent ? _parent->InverseTransformVector(vector) : vector;
    return InverseScale(Quaternion::Inverse(_localRotation) * v, _localScale);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(Position() + translation);
    } else {
        // The direction is only rotated, so the distance is in world units whatever the object's
        // scale.
        SetPosition(Position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (relativeTo == Space::Self) {
        SetLocalRotation(_localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: a half turn about y takes x = 3 around x = 1 to -1. The
    // rotation set next makes the object turn along with it.
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays.
    if (direction.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent)
        return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent. A
    // cycle would make the parent walks endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot make '{0}' a child of its own subtree ('{1}').", Name(), parent->Name());
        return;
    }
    GameObject& go = GetGameObject();
    RuntimeImpl& rt = Runtime::Current().Impl();
    // The world pose has to be read before the parent changes, because it is derived from the
    // parent chain.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();

    // Read while the old link still stands; a detached object becomes a root of this scene, or of
    // the active one if it had none.
    Scene* scene = go.GetScene();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        rt.RemoveRoot(go);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // Restores the flag invariant along the new ancestors; without it their changes would not
        // reach observers in this subtree.
        if (_observedBelow)
            parent->MarkObserved();
    } else if (scene || !go.IsDormant()) {
        rt.AddRoot(go, scene ? *scene : rt.ActiveScene());
    }

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::one;
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis on which the parent's
        // scale is 0 gets 0.
        SetLocalScale(InverseScale(scale, parentScale));
    }
    // Needed even when the setters above ran or local values stayed the same, since the new parent
    // alone counts as a change.
    Changed();
    ParentChanged();
    // Comes last so that activation callbacks see the finished hierarchy and pose.
    go.RefreshActive();
}

Transform& Transform::Root() noexcept {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor)
            return true;
    }
    return false;
}

// Takes one name per pass and follows the first child that matches, without backtracking to later
// children of the same name. "a/b" looks for a, then for b below it; an empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->Name() == name) {
                next = child;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

std::size_t Transform::SiblingIndex() const noexcept {
    if (_parent) {
        const auto& siblings = _parent->_children;
        return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    const GameObject& go = GetGameObject();
    if (go._scene) {
        const auto& roots = go._scene->_roots;
        return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
            return;
        list.erase(it);
        // The index counts after removal: moving A to 1 in A, B, C leaves B, C and gives B, A, C.
        const std::size_t at = std::min(index, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (_parent) {
        move(_parent->_children, this);
    } else if (GameObject& go = GetGameObject(); go._scene) {
        move(go._scene->_roots, &go);
    }
}

void Transform::SetAsLastSibling() {
    // The largest size_t value, which SetSiblingIndex clamps to the end of the list.
    SetSiblingIndex(static_cast<std::size_t>(-1));
}

}  // namespace engine
