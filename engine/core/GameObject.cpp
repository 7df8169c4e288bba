/*
 * Manages game objects as a tree whose links live in their Transforms, with creation and queued
 * destruction delegated to the current runtime. SetActive and Awaken change one input flag and
 * then call RefreshActive, which derives the effective state, wakes or disables components and
 * carries the change down to the children. Lookups walk the same links: GetScene climbs to the
 * root, Find descends from the roots of both scenes.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeImpl.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Looked up on each call, not cached, so the code follows whichever Runtime is current.
RuntimeImpl& Rt() {
    return Runtime::Current().Impl();
}
}  // namespace

// Sets only the name. Other methods dereference _transform unchecked, so it must be in place
// before they are used.
GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject& GameObject::Create(std::string name) {
    return Rt().NewObject(std::move(name), false, nullptr);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    return Rt().NewObject(std::move(name), false, parent);
}

GameObject& GameObject::CreateDormant(std::string name) {
    return Rt().NewObject(std::move(name), true, nullptr);
}

void GameObject::Awaken() {
    if (!_dormant)
        return;
    // Must be cleared before RefreshActive, which treats a dormant object as inactive.
    _dormant = false;
    RuntimeImpl& rt = Rt();
    // Only a parentless object without a scene is added as a root; a child finds its scene through
    // its ancestors. This precedes RefreshActive, so components wake with the scene already
    // assigned.
    if (!_transform->_parent && !_scene)
        rt.AddRoot(*this, rt.ActiveScene());
    RefreshActive();
}

// Searches the project scene before the game scene, depth first with parents before children, and
// returns the first match. Inactive objects are skipped together with everything below them.
GameObject* GameObject::Find(std::string_view name) {
    RuntimeImpl& rt = Rt();
    GameObject* found = nullptr;
    for (Scene* scene : {rt.projectScene.get(), rt.gameScene.get()}) {
        if (!scene)
            continue;
        for (GameObject* root : scene->_roots) {
            root->VisitDown(false, [&](const GameObject& go) {
                if (go._name != name)
                    return false;
                found = const_cast<GameObject*>(&go);
                return true;
            });
            if (found)
                return found;
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerMask::LayerCount) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    if (_layer == layer)
        return;
    _layer = layer;
    _transform->NotifyOwn();
}

// Changes only the object's own flag; under an inactive parent the effective state stays false.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    RefreshActive();
}

// The scene is read from the topmost ancestor, and is null if that root has none.
Scene* GameObject::GetScene() const noexcept {
    const GameObject* go = this;
    while (GameObject* parent = go->ParentObject())
        go = parent;
    return go->_scene;
}

GameObject* GameObject::ParentObject() const noexcept {
    return _transform->_parent ? _transform->_parent->_gameObject : nullptr;
}

// Looks at the _activeSelf flags alone, ignoring dormancy and destruction, so it can differ from
// the stored _activeInHierarchy.
bool GameObject::ActiveInTree() const noexcept {
    for (const GameObject* go = this; go; go = go->ParentObject()) {
        if (!go->_activeSelf)
            return false;
    }
    return true;
}

// Returns true as soon as visit does, ending the whole walk. The child list is iterated directly,
// so visit must not add or remove children.
bool GameObject::VisitDown(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
    if (!includeInactive && !_activeSelf)
        return false;
    if (visit(*this))
        return true;
    for (const Transform* child : _transform->_children) {
        if (child->_gameObject->VisitDown(includeInactive, visit))
            return true;
    }
    return false;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component,
                                    const std::function<void(Component&)>& beforeAwake) {
    if (!component)
        throw std::invalid_argument("AddComponent: null component");
    if (dynamic_cast<Transform*>(component.get())) {
        throw std::logic_error("AddComponent: an object has exactly one Transform; use ReplaceTransform");
    }
    // Taken before the move; the component itself stays put on the heap, so the reference survives
    // growth of the vector.
    Component& c = *component;
    c._gameObject = this;
    _components.push_back(std::move(component));
    ComponentsChanged();
    // Runs with the owner already set but before activation, so a caller can fill in fields first.
    // On an inactive object activation waits for RefreshActive.
    if (beforeAwake)
        beforeAwake(c);
    if (_activeInHierarchy)
        Rt().ActivateComponent(c);
    return c;
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    if (!transform)
        throw std::invalid_argument("ReplaceTransform: null transform");
    // Still owned by _components[0], so it stays valid until that slot is overwritten below.
    Transform* old = _transform;
    Transform& t = *transform;
    t._gameObject = this;
    t._awoken = true;
    t._localPosition = old->_localPosition;
    t._localRotation = old->_localRotation;
    t._localScale = old->_localScale;
    t._parent = old->_parent;
    t._children = std::move(old->_children);
    old->_children.clear();
    for (Transform* child : t._children)
        child->_parent = &t;
    if (t._parent) {
        // Swaps the pointer in place, which preserves the order among siblings.
        for (Transform*& sibling : t._parent->_children) {
            if (sibling == old)
                sibling = &t;
        }
    }
    t.TakeObservers(*old);
    old->CancelDestroyToken();
    old->EndLife();
    old->_parent = nullptr;
    _transform = &t;
    // Destroys the old transform, so its links, observers and destroy token must be dealt with
    // before this. Slot 0 remains the Transform's place.
    _components[0] = std::move(transform);
    ComponentsChanged();
    t.ParentChanged();
    return t;
}

// Marks the whole subtree at once, components included, but queues only its top object.
void GameObject::RequestDestroy() {
    std::function<void(GameObject&)> mark = [&](GameObject& go) {
        go.MarkDestroyRequested();
        for (auto& c : go._components)
            c->MarkDestroyRequested();
        for (Transform* child : go._transform->_children)
            mark(*child->_gameObject);
    };
    mark(*this);
    Rt().QueueDestroy(*this);
}

void GameObject::RefreshActive() {
    const GameObject* parent = ParentObject();
    // Uses the parent's stored state, so a parent has to be updated before its children.
    const bool desired =
        _activeSelf && !_dormant && !_destroying && (parent ? parent->_activeInHierarchy : true);
    // With no change here, nothing below can change on this account, so the walk stops.
    if (desired == _activeInHierarchy)
        return;
    _activeInHierarchy = desired;
    RuntimeImpl& rt = Rt();
    // Index loops: callbacks may add components (they wake by themselves) or flip the state again.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        // A callback flipped the state and the nested call has already handled the components, so
        // continuing would apply an outdated state.
        if (_activeInHierarchy != desired)
            break;
        Component& c = *_components[i];
        if (desired) {
            rt.ActivateComponent(c);
        } else {
            rt.DisableComponent(c);
        }
    }
    // Iterates over a copy because callbacks may alter the child list.
    const std::vector<Transform*> children = _transform->_children;
    for (Transform* child : children)
        child->_gameObject->RefreshActive();
}

}  // namespace engine
