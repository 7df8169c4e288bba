#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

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

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}

template <class F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (...) {
        Log::Exception(std::current_exception(), what);
    }
}

template <class H>
GameObject* OwnerOf(H* handler) {
    auto* component = dynamic_cast<Component*>(handler);
    return component ? &component->GetGameObject() : nullptr;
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
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void EventSystem::RaycastAllAt(const Vector2& screen, std::vector<RaycastResult>& results) {
    const size_t first = results.size();
    for (const GraphicRaycaster* raycaster : GraphicRaycaster::All()) {
        raycaster->Raycast(screen, results);
    }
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
    const auto oldChain = chain(previous);
    const auto newChain = chain(hovered);
    for (GameObject* go : oldChain) {
        if (std::find(newChain.begin(), newChain.end(), go) != newChain.end())
            break;
        for (IPointerExitHandler* h : go->GetComponents<IPointerExitHandler>()) {
            Guarded("OnPointerExit", [&] { h->OnPointerExit(_pointer); });
        }
    }
    _pointer.PointerEnter = hovered;
    for (GameObject* go : newChain) {
        if (std::find(oldChain.begin(), oldChain.end(), go) != oldChain.end())
            break;
        for (IPointerEnterHandler* h : go->GetComponents<IPointerEnterHandler>()) {
            Guarded("OnPointerEnter", [&] { h->OnPointerEnter(_pointer); });
        }
    }
}

void EventSystem::Press() {
    _pointer.PressPosition = _pointer.Position;
    _pointer.PointerPressRaycast = _pointer.PointerCurrentRaycast;
    _pointer.EligibleForClick = true;
    _pointer.Delta = Vector2::zero;
    _pointer.Dragging = false;
    _pointer.Used = false;
    GameObject* hit = _pointer.PointerCurrentRaycast.Object;

    GameObject* press = nullptr;
    if (auto* down = FindHandler<IPointerDownHandler>(hit)) {
        press = OwnerOf(down);
        Guarded("OnPointerDown", [&] { down->OnPointerDown(_pointer); });
    }
    auto* click = FindHandler<IPointerClickHandler>(hit);
    GameObject* clickObject = click ? OwnerOf(click) : nullptr;
    if (press == nullptr)
        press = clickObject;
    _pointer.PointerPress = press;
    _clickTarget = clickObject;
    if (hit != nullptr)
        _selected = press ? press : hit;

    auto* drag = FindHandler<IDragHandler>(hit);
    _pointer.PointerDrag = drag ? OwnerOf(drag) : nullptr;
    if (drag != nullptr) {
        if (auto* init = FindHandler<IInitializePotentialDragHandler>(OwnerOf(drag))) {
            Guarded("OnInitializePotentialDrag", [&] { init->OnInitializePotentialDrag(_pointer); });
        }
    }
}

void EventSystem::Release() {
    GameObject* press = _pointer.PointerPress.Get();
    if (auto* up = FindHandler<IPointerUpHandler>(press)) {
        Guarded("OnPointerUp", [&] { up->OnPointerUp(_pointer); });
    }
    // A click needs the release over the pressed object (or one of its children).
    GameObject* clickTarget = _clickTarget.Get();
    if (clickTarget != nullptr && _pointer.EligibleForClick) {
        auto* under = FindHandler<IPointerClickHandler>(_pointer.PointerCurrentRaycast.Object);
        if (under != nullptr && OwnerOf(under) == clickTarget) {
            ++_pointer.ClickCount;
            Guarded("OnPointerClick", [&] { under->OnPointerClick(_pointer); });
        }
    }
    if (_pointer.Dragging) {
        if (auto* end = FindHandler<IEndDragHandler>(_pointer.PointerDrag.Get())) {
            Guarded("OnEndDrag", [&] { end->OnEndDrag(_pointer); });
        }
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
    const bool known = std::isfinite(position.x) && std::isfinite(position.y);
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

    const bool pressed = Input::GetMouseButtonDown(0);
    const bool released = Input::GetMouseButtonUp(0);
    if (pressed)
        Press();
    if (!pressed && _pointer.PointerDrag) {
        auto* dragHandler = FindHandler<IDragHandler>(_pointer.PointerDrag.Get());
        if (!_pointer.Dragging &&
            Vector2::Distance(_pointer.Position, _pointer.PressPosition) >= _dragThreshold) {
            _pointer.Dragging = true;
            _pointer.EligibleForClick = false;
            if (auto* begin = FindHandler<IBeginDragHandler>(_pointer.PointerDrag.Get())) {
                Guarded("OnBeginDrag", [&] { begin->OnBeginDrag(_pointer); });
            }
            if (dragHandler)
                Guarded("OnDrag", [&] { dragHandler->OnDrag(_pointer); });
        } else if (_pointer.Dragging && _pointer.Delta != Vector2::zero && dragHandler) {
            Guarded("OnDrag", [&] { dragHandler->OnDrag(_pointer); });
        }
    }
    if (released)
        Release();
}

void EventSystem::Fields(FieldVisitor& visitor) {
    visitor("_dragThreshold", _dragThreshold);
}

}  // namespace engine::ui
