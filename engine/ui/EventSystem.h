#pragma once

#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

// Routes the primary pointer to UI handlers, every frame in its Update:
// - enter/exit to the objects (and their parents) the pointer moves onto and off;
// - a press to the front-most hit: pointer-down goes to the nearest object up from the hit that has
//   a handler, which also takes the pointer-up and, when released over it, the click; the nearest
//   drag handler gets begin-drag once the pointer moves DragThreshold pixels, then drag on every
//   move, and end-drag on release. The pressed object becomes the selected one; a press on nothing
//   deselects. A press and a release within one frame are routed in the order they happened.
// Handlers on disabled components or inactive objects are skipped. Only the most recently enabled
// event system routes.
class EventSystem : public Component {
public:
    ENGINE_COMPONENT(EventSystem)

    ENGINE_FIELDS(EventSystem);

    static EventSystem* Current();

    float DragThreshold() const noexcept { return _dragThreshold; }
    void SetDragThreshold(float pixels) noexcept { _dragThreshold = pixels; }

    // The pointer is over a graphic that takes raycasts.
    bool IsPointerOverGameObject() const;
    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { _selected = object; }

    // Hits of every enabled raycaster at the point, front-most first (higher sorting order first).
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    static void RaycastAllAt(const Vector2& screen, std::vector<RaycastResult>& results);

    const PointerEventData& Pointer() const noexcept { return _pointer; }

    // One routing step from the current Input state (called by Update).
    void Process();

    void Update() override { Process(); }
    void OnEnable() override;
    void OnDisable() override;

    // The component of `object` or its nearest ancestor implementing H (enabled, active), or nullptr.
    template <class H>
    static H* FindHandler(GameObject* object);
    // The object of FindHandler's component: `object` or its nearest active ancestor with an enabled H.
    template <class H>
    static GameObject* HandlerObject(GameObject* object);
    // Calls `call(H&)` on every enabled H of `object`, in component order (an event goes to every handler
    // on the object, not only the first); each call's exception is logged as `what`. False when it has none.
    template <class H, class F>
    static bool Execute(GameObject* object, const char* what, F&& call);

private:
    static void LogHandlerException(const char* what);
    void UpdateHover(GameObject* hovered);
    void Press();
    void Release();

    PointerEventData _pointer;
    Ref<GameObject> _selected;
    Ref<GameObject> _clickTarget;
    float _dragThreshold = 10.0f;
    bool _hasPosition = false;
};

template <class H>
H* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        if (!go.ActiveInHierarchy())
            continue;
        H* found = nullptr;
        go.ForEachComponent<H>([&found](H& h, Component& c) {
            if (found == nullptr && c.IsActiveAndEnabled())
                found = &h;
        });
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

template <class H>
GameObject* EventSystem::HandlerObject(GameObject* object) {
    H* handler = FindHandler<H>(object);
    auto* component = dynamic_cast<Component*>(handler);
    return component ? &component->GetGameObject() : nullptr;
}

template <class H, class F>
bool EventSystem::Execute(GameObject* object, const char* what, F&& call) {
    if (object == nullptr || !object->ActiveInHierarchy())
        return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    object->ForEachComponent<H>([&handlers](H& h, Component& c) {
        if (c.IsActiveAndEnabled())
            handlers.emplace_back(&c, &h);
    });
    // A handler may disable or destroy the others; those are skipped.
    for (const auto& [ref, handler] : handlers) {
        Component* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled())
            continue;
        try {
            call(*handler);
        } catch (...) {
            LogHandlerException(what);
        }
    }
    return !handlers.empty();
}

}  // namespace engine::ui
