/*
 * Turns the mouse state into pointer events for UI handlers. Process finds the front-most hit,
 * updates the hover, then runs Press, the drag step and Release. These share one pointer record:
 * Press stores the pressed, clicked and dragged objects, the drag step cancels the click once a
 * drag begins, and Release uses the stored objects and clears them. Enabled systems stand in a
 * static list, and the last one does the routing. An exception from a handler is logged and the
 * routing goes on.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine::ui {

namespace {

// Enabled systems in the order they were enabled; the last entry is the current one.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}

// Keeps an exception from one handler from ending the hover update halfway, which would leave
// other objects without their exit or enter.
template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::Exception(std::current_exception(), what);
    }
}

}  // namespace

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    auto& all = Systems();
    // When the current system leaves, the one enabled before it becomes current again.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void EventSystem::RaycastAllAt(const Vector2& screen, std::vector<RaycastResult>& results) {
    // Only the hits added by this call are sorted; entries the caller already had in the vector
    // stay in front, untouched.
    const size_t first = results.size();
    for (const GraphicRaycaster* raycaster : GraphicRaycaster::All()) {
        raycaster->Raycast(screen, results);
    }
    // The sort must be stable: hits of equal sorting order keep the order in which the raycasters
    // delivered them.
    std::stable_sort(results.begin() + static_cast<long>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) {
                         if (a.SortingOrder != b.SortingOrder)
                             return a.SortingOrder > b.SortingOrder;
                         return false;
                     });
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    RaycastAllAt(eventData.Position, results);
}

bool EventSystem::IsPointerOverGameObject() const {
    return _pointer.PointerCurrentRaycast.IsValid();
}

void EventSystem::UpdateHover(GameObject* hovered) {
    GameObject* previous = _pointer.PointerEnter.Get();
    if (previous == hovered)
        return;
    // Exit the old chain up to the common ancestor, enter the new one.
    auto chain = [](GameObject* go) {
        std::vector<GameObject*> out;
        for (Transform* t = go ? &go->GetTransform() : nullptr; t; t = t->Parent())
            out.push_back(&t->GetGameObject());
        return out;
    };
    // Both chains run from the object up to its root. Moving from A/B/C to A/D exits C and then B,
    // enters D, and leaves the shared parent A alone.
    const auto oldChain = chain(previous);
    const auto newChain = chain(hovered);
    for (GameObject* go : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), go) != newChain.end())
            break;
        for (IPointerExitHandler* h : go->GetComponents<IPointerExitHandler>()) {
            Guarded("OnPointerExit", [&] { h->OnPointerExit(_pointer); });
        }
    }
    // Set between the two loops, so exit handlers still see the old object in PointerEnter and
    // enter handlers see the new one.
    _pointer.PointerEnter = hovered;
    for (GameObject* go : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), go) != oldChain.end())
            break;
        for (IPointerEnterHandler* h : go->GetComponents<IPointerEnterHandler>()) {
            Guarded("OnPointerEnter", [&] { h->OnPointerEnter(_pointer); });
        }
    }
}

void EventSystem::LogHandlerException(const char* what) {
    Log::Exception(std::current_exception(), what);
}

// Records where and on what the press began, then picks the down, click and drag targets
// separately, since their handlers may sit on different ancestors of the hit.
void EventSystem::Press() {
    _pointer.PressPosition = _pointer.Position;
    _pointer.PointerPressRaycast = _pointer.PointerCurrentRaycast;
    _pointer.EligibleForClick = true;
    _pointer.Delta = Vector2::zero;
    _pointer.Dragging = false;
    _pointer.Used = false;
    GameObject* hit = _pointer.PointerCurrentRaycast.Object;

    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(press, "OnPointerDown",
                                 [&](IPointerDownHandler& h) { h.OnPointerDown(_pointer); });
    GameObject* clickObject = HandlerObject<IPointerClickHandler>(hit);
    // An object that handles only clicks still counts as pressed, so it can be selected and
    // receive the pointer-up.
    if (press == nullptr)
        press = clickObject;
    _pointer.PointerPress = press;
    _clickTarget = clickObject;
    // A press on nothing deselects, so a clicked button does not keep the pointer "on the UI".
    _selected = hit == nullptr ? nullptr : (press ? press : hit);

    GameObject* drag = HandlerObject<IDragHandler>(hit);
    _pointer.PointerDrag = drag;
    Execute<IInitializePotentialDragHandler>(
        drag, "OnInitializePotentialDrag",
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_pointer); });
}

// Sends up, click and end-drag in that order. The press state is cleared only afterwards, so the
// handlers can still read Dragging, PointerPress and PointerDrag.
void EventSystem::Release() {
    Execute<IPointerUpHandler>(_pointer.PointerPress.Get(), "OnPointerUp",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(_pointer); });
    // A click needs the release over the pressed object (or one of its children).
    GameObject* clickTarget = _clickTarget.Get();
    // The click handler is looked up again from what is under the pointer now. Releasing over a
    // child without its own click handler therefore still finds the pressed parent, while a drag
    // has already cleared EligibleForClick.
    if (clickTarget != nullptr && _pointer.EligibleForClick &&
        HandlerObject<IPointerClickHandler>(_pointer.PointerCurrentRaycast.Object) == clickTarget) {
        ++_pointer.ClickCount;
        Execute<IPointerClickHandler>(clickTarget, "OnPointerClick",
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(_pointer); });
    }
    if (_pointer.Dragging) {
        Execute<IEndDragHandler>(_pointer.PointerDrag.Get(), "OnEndDrag",
                                 [&](IEndDragHandler& h) { h.OnEndDrag(_pointer); });
    }
    _pointer.Dragging = false;
    _pointer.PointerPress = nullptr;
    _pointer.PointerDrag = nullptr;
    _clickTarget = nullptr;
    _pointer.EligibleForClick = false;
}

void EventSystem::Process() {
    if (Current() != this)
        return;
    Canvas::RefreshAll();
    const Vector2 position = Input::MousePosition();
    // A position that is not finite counts as no pointer: there are no hits, the hover ends, the
    // delta is zero and the last finite position is kept.
    const bool known = std::isfinite(position.x) && std::isfinite(position.y);
    // The first finite position has nothing before it to subtract, so it gives no movement.
    _pointer.Delta = known && _hasPosition ? position - _pointer.Position : Vector2::zero;
    if (known) {
        _pointer.Position = position;
        _hasPosition = true;
    }
    std::vector<RaycastResult> hits;
    if (known)
        RaycastAll(_pointer, hits);
    _pointer.PointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    UpdateHover(_pointer.PointerCurrentRaycast.Object);

    // A press and a release in one frame (a tap) are routed in the order they happened.
    const ButtonEdges edges = Input::MouseButtonEdges(0);
    const bool pressed = Input::GetMouseButtonDown(0);
    // All edges but the last are routed here. The last one is held back so that a final press
    // comes before the drag step and a final release after it.
    for (std::size_t i = 0; i + 1 < edges.Count; ++i) {
        if (edges.Edges[i] == ButtonEdge::Press)
            Press();
        else
            Release();
    }
    const bool lastIsRelease = edges.Count > 0 && edges.Edges[edges.Count - 1] == ButtonEdge::Release;
    if (edges.Count > 0 && !lastIsRelease)
        Press();
    // No drag starts or moves in a frame where the button went down.
    if (!pressed && _pointer.PointerDrag) {
        const auto drag = [&](IDragHandler& h) { h.OnDrag(_pointer); };
        // The distance is taken from the press position, not from the last frame. With a threshold
        // of 10, three moves of 4 pixels in one direction reach 4, 8 and 12, and the third begins
        // the drag.
        if (!_pointer.Dragging &&
            Vector2::Distance(_pointer.Position, _pointer.PressPosition) >= _dragThreshold) {
            _pointer.Dragging = true;
            _pointer.EligibleForClick = false;
            Execute<IBeginDragHandler>(_pointer.PointerDrag.Get(), "OnBeginDrag",
                                       [&](IBeginDragHandler& h) { h.OnBeginDrag(_pointer); });
            // The frame that begins the drag also sends a drag event, so the movement that crossed
            // the threshold is not lost.
            Execute<IDragHandler>(_pointer.PointerDrag.Get(), "OnDrag", drag);
        } else if (_pointer.Dragging && _pointer.Delta != Vector2::zero) {
            Execute<IDragHandler>(_pointer.PointerDrag.Get(), "OnDrag", drag);
        }
    }
    // Runs after the drag step, so movement in the releasing frame reaches OnDrag before
    // OnEndDrag.
    if (lastIsRelease)
        Release();
}

void EventSystem::OwnFields(engine::FieldVisitor& visitor) {
    // Only the threshold is visited; the pointer, selection and click target are runtime state.
    visitor(ENGINE_FIELD(_dragThreshold));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::EventSystem);
