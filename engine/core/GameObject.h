#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

// A scene object: name, layer (0-31, see LayerMask.h), tag, active flag, a Transform and components.
// Owned by the Runtime; created only through Create / CreateDormant / Instantiate.
//
// - ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it and all its ancestors
//   are active (and the tree is not dormant). SetActive runs OnEnable/OnDisable over the whole subtree
//   whose effective state changes (parents before children, components in order); the first
//   activation also runs Awake.
// - A dormant tree (CreateDormant) is built without any callback; Awaken() then runs Awake/OnEnable as
//   if it had just been instantiated. Templates are dormant trees that are never awakened; they are in
//   no scene and Find() does not see them.
// - Objects never move in memory and are freed only at the end of a frame (deferred Destroy), so a raw
//   pointer stays valid during the frame it was obtained in; keep a Ref<GameObject> across frames.
class GameObject final : public Object {
public:
    // A new active object at the scene root of the active scene, awake at once.
    static GameObject& Create(std::string name = "New Game Object");
    // Same, as the last child of `parent` (local pose identity). Null parent = scene root.
    static GameObject& Create(std::string name, Transform* parent);
    // A new object whose callbacks wait for Awaken(); in no scene until awakened or parented.
    static GameObject& CreateDormant(std::string name = "New Game Object");
    // Ends the dormant state of this root: its tree wakes as after Instantiate. A root still in no
    // scene joins the active scene.
    void Awaken();
    bool IsDormant() const noexcept { return _dormant; }

    // The first object active in the hierarchy with this name, in any loaded scene; nullptr if none.
    static GameObject* Find(std::string_view name);

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const noexcept { return _layer; }
    // Layers outside 0-31 are refused with an error log.
    void SetLayer(int layer);
    const std::string& Tag() const noexcept { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }

    bool ActiveSelf() const noexcept { return _activeSelf; }
    bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const noexcept { return *_transform; }
    // The scene of the root of this object; nullptr for trees in no scene (dormant templates).
    Scene* GetScene() const noexcept;

    // Adds a component constructed from `args`. Awake/OnEnable run inside this call when the object
    // is active in the hierarchy.
    template <class T, class... A>
    requires std::is_base_of_v<Component, T> T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        component->_passes = Component::PassesOf<T>();
        return static_cast<T&>(AddComponent(std::move(component)));
    }
    // Same for a ready-made component; `beforeAwake` runs once it is attached, before any callback
    // (used for injection).
    Component& AddComponent(std::unique_ptr<Component> component,
                            const std::function<void(Component&)>& beforeAwake = {});

    // Lookups by class, base class or interface (dynamic_cast), in component order. The matches of
    // each class looked up are kept with the object until its components change.
    template <class T>
    T* GetComponent() const {
        const Matches m = MatchesOf<T>();
        return m.count == 0 ? nullptr : static_cast<T*>(_matchPool[m.first].asType);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Calls `f(T&)`, or `f(T&, Component&)`, on each component that is a T, in component order,
    // without a list; `f` must not add or remove components of this object.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        const Matches m = MatchesOf<T>();
        for (std::uint32_t i = m.first; i < m.first + m.count; ++i) {
            const Match& match = _matchPool[i];
            if constexpr (std::is_invocable_v<F&, T&, Component&>) {
                f(*static_cast<T*>(match.asType), *match.component);
            } else {
                f(*static_cast<T*>(match.asType));
            }
        }
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // This object, then its descendants depth first in sibling order. Inactive objects (own flag or an
    // ancestor's; a dormant template counts by its flags) and their subtrees are skipped unless
    // includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInTree())
            return nullptr;
        T* found = nullptr;
        VisitDown(includeInactive,
                  [&](const GameObject& go) { return (found = go.GetComponent<T>()) != nullptr; });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (!includeInactive && !ActiveInTree())
            return out;
        VisitDown(includeInactive, [&](const GameObject& go) {
            go.CollectOwn(out);
            return false;
        });
        return out;
    }
    // This object, then its ancestors up to the root. Inactive ones skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->ParentObject()) {
            if (!includeInactive && !go->ActiveInTree())
                continue;
            if (T* t = go->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go = this; go; go = go->ParentObject()) {
            if (includeInactive || go->ActiveInTree())
                go->CollectOwn(out);
        }
        return out;
    }

    std::size_t ComponentCount() const noexcept { return _components.size(); }
    // Index 0 is the Transform.
    Component& GetComponentAt(std::size_t index) const { return *_components.at(index); }

    // Replaces the Transform by a derived class (e.g. a UI rect transform), keeping pose, parent and
    // children. For object set-up only: Refs to the old Transform read null afterwards.
    template <class T>
    requires std::is_base_of_v<Transform, T> T& ReplaceTransform() {
        return static_cast<T&>(ReplaceTransform(std::unique_ptr<Transform>(new T())));
    }
    Transform& ReplaceTransform(std::unique_ptr<Transform> transform);

    std::string_view GetTypeName() const noexcept override { return "GameObject"; }

protected:
    void RequestDestroy() override;

private:
    friend class RuntimeImpl;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    GameObject* ParentObject() const noexcept;
    // This object and all its ancestors have their own flag set (dormancy not considered).
    bool ActiveInTree() const noexcept;
    // Pre-order walk; `visit` returns true to stop. Returns true when stopped.
    bool VisitDown(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        const Matches m = MatchesOf<T>();
        for (std::uint32_t i = m.first; i < m.first + m.count; ++i)
            out.push_back(static_cast<T*>(_matchPool[i].asType));
    }

    // The components that are a T, as a range of `_matchPool`.
    struct Match {
        Component* component;
        void* asType;  // the component as a T*
    };
    struct Matches {
        const void* type = nullptr;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    template <class T>
    static const void* LookupKey() noexcept {
        static constexpr char key = 0;
        return &key;
    }
    template <class T>
    Matches MatchesOf() const {
        const void* key = LookupKey<T>();
        for (const Matches& m : _matches) {
            if (m.type == key)
                return m;
        }
        Matches m{key, static_cast<std::uint32_t>(_matchPool.size()), 0};
        for (const auto& c : _components) {
            if (T* t = dynamic_cast<T*>(c.get())) {
                _matchPool.push_back({c.get(), const_cast<void*>(static_cast<const void*>(t))});
                ++m.count;
            }
        }
        return _matches.emplace_back(m);
    }
    // Forgets the kept lookups (the components changed).
    void ComponentsChanged() noexcept {
        _matches.clear();
        _matchPool.clear();
    }
    // Recomputes ActiveInHierarchy and runs the callbacks of the change over the subtree.
    void RefreshActive();

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _dormant = false;
    bool _destroying = false;
    Scene* _scene = nullptr;  // for roots
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    mutable std::vector<Matches> _matches;
    mutable std::vector<Match> _matchPool;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <class T>
bool Component::TryGetComponent(T*& out) const {
    return _gameObject->TryGetComponent<T>(out);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return _gameObject->GetComponentsInParent<T>(includeInactive);
}

}  // namespace engine

#include "engine/core/Transform.h"
