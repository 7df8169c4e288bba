#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;  // defined by the JSON module
class GameObject;
class Transform;
class CloneMap;

// A behaviour attached to a GameObject. Derive, declare ENGINE_COMPONENT(Name), override callbacks.
//
// Life cycle (all callbacks run on the main thread; exceptions are caught and logged with the class
// name, and the frame goes on):
// - Made from a template: constructed (no dependencies yet), its fields read, then its dependencies
//   given (engine::Uses, engine/di/Uses.h) and its `Construct()` hook run, when it has one, for the
//   whole tree before any Awake. Made by DiContainer::InstantiateComponent: injected and constructed
//   inside AddComponent, before Awake.
// - Awake runs once, when the component first exists on an object that is active in the hierarchy:
//   inside AddComponent / Instantiate / SetActive(true). A component added to an inactive object
//   wakes when the object is first activated. GetGameObject() is valid from Awake on (not in the
//   constructor).
// - OnEnable runs right after Awake (same call) when Enabled(), and again every time the component
//   becomes enabled-and-active (SetEnabled(true), or the object becoming active in the hierarchy).
//   OnDisable is its mirror.
// - Start runs once, before the component's first Update, in the Start phase of the next frame
//   (PlayerLoop.h): set-up done by the creator right after Instantiate/AddComponent comes first.
//   A component disabled before its Start starts when next enabled. Start is synchronous; an
//   asynchronous start is a task launched from Start that runs to its first wait there and goes on
//   unawaited (its errors are logged).
// - Update / LateUpdate run every frame, FixedUpdate every fixed step, while started, enabled and
//   active in the hierarchy.
// - Destroy is deferred to the end of the frame; then OnDisable (if enabled), the destroy token is
//   cancelled, OnDestroy (if it ever woke). Game code in these callbacks still runs normally.
// - Asynchronous work: every wait of a component takes its DestroyToken() (`co_await
//   engine::Delay(1, DestroyToken())`), and a timed call is engine::InvokeAfter(*this, seconds, fn):
//   both end with the component. Services use their container's engine::Lifetime the same way.
// - OnApplicationFocus/Pause/Quit reach enabled, active components (see Application.h).
// Lookups: class, base class or interface (dynamic_cast), see GameObject.h.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), _enabled(other._enabled), _passes(other._passes) {}
    Component& operator=(const Component&) noexcept { return *this; }
    ~Component() override;

    GameObject& GetGameObject() const noexcept { return *_gameObject; }
    Transform& GetTransform() const noexcept;
    // The object's name and tag.
    const std::string& Name() const noexcept;
    bool CompareTag(std::string_view tag) const noexcept;

    // The component's own switch ("enabled"). The Transform ignores it.
    bool Enabled() const noexcept { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its object active in the hierarchy: OnEnable has run and OnDisable not since.
    bool IsActiveAndEnabled() const noexcept { return _enabledState; }

    std::string_view GetTypeName() const noexcept override { return "Component"; }

    // Serialized fields, declared with ENGINE_FIELDS(Class) and listed once in OwnFields:
    // `v(ENGINE_FIELD(_speed));` (see engine/json/Fields.h). Used by templates, copies and saves.
    virtual void Fields(FieldVisitor& visitor);

    // Copy support for Instantiate. NewInstance makes an empty component of the same class (default:
    // ComponentRegistry by GetTypeName()); CopyTo copies this one's state into it (default: the
    // ComponentCloner's field copier, if one is installed). A copy-constructible component can
    // override NewInstance to `return std::make_unique<Self>(*this);` and remap Refs in CopyTo.
    virtual std::unique_ptr<Component> NewInstance() const;
    virtual void CopyTo(Component& copy, const CloneMap& map) const;

    // Lookups on this component's object (same as GameObject's).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    bool TryGetComponent(T*& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

protected:
    void RequestDestroy() override;

private:
    friend class GameObject;
    friend class RuntimeImpl;
    friend class ComponentRegistry;

    // The per-frame passes a component takes part in: a class known to keep the base's empty
    // Update/LateUpdate/FixedUpdate is left out of that pass. Components made as an unknown class
    // (a ready-made component handed to AddComponent) take part in all three.
    enum Pass : int { UPDATE_PASS = 0, LATE_UPDATE_PASS = 1, FIXED_UPDATE_PASS = 2, PASS_COUNT = 3 };
    static constexpr std::uint8_t ALL_PASSES = (1u << PASS_COUNT) - 1;
    template <class T>
    static constexpr std::uint8_t PassesOf() noexcept;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    std::uint8_t _passes = ALL_PASSES;
    std::uint32_t _passSlots[PASS_COUNT] = {};
    bool _awoken = false;
    bool _enabledState = false;  // OnEnable ran and OnDisable did not since
    bool _started = false;
    bool _startQueued = false;
    bool _registered = false;
    std::size_t _registryIndex = 0;
};

// A callback counts as kept when T's nearest declaration of it is Component's own (an inaccessible
// one counts as overridden).
template <class T>
constexpr std::uint8_t Component::PassesOf() noexcept {
    using Callback = void (Component::*)();
    constexpr bool keepsUpdate = requires {
        requires std::is_same_v<decltype(&T::Update), Callback>;
    };
    constexpr bool keepsLate = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), Callback>;
    };
    constexpr bool keepsFixed = requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), Callback>;
    };
    return static_cast<std::uint8_t>((keepsUpdate ? 0u : 1u << UPDATE_PASS) |
                                     (keepsLate ? 0u : 1u << LATE_UPDATE_PASS) |
                                     (keepsFixed ? 0u : 1u << FIXED_UPDATE_PASS));
}

}  // namespace engine

#include "engine/core/GameObject.h"
