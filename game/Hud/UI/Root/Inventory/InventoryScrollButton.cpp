/*
 * Passes a button's clicks to listeners and animates a separate view transform while the pointer
 * is down. Handles of listeners added here are kept, so that they can be taken off together
 * without touching the button's other subscribers. Start records the resting scale, and both
 * pointer handlers scale to targets derived from it.
 */
#include "game/Hud/UI/Root/Inventory/InventoryScrollButton.h"

#include <algorithm>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Inventory {

engine::EventHandle InventoryScrollButton::AddListener(std::function<void()> action) {
    engine::ui::Button* button = _button.Get();
    // Without a button or a callable action nothing is stored, and the caller gets a default
    // handle.
    if (!button || !action) {
        return {};
    }
    engine::EventHandle handle = button->OnClick().Add(std::move(action));
    _listeners.push_back(handle);
    return handle;
}

void InventoryScrollButton::RemoveListener(engine::EventHandle handle) {
    if (engine::ui::Button* button = _button.Get()) {
        button->OnClick().Remove(handle);
    }
    // Erases the handle even when the button is gone, so the list keeps no stale entry.
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), handle), _listeners.end());
}

void InventoryScrollButton::RemoveAllListeners() {
    if (engine::ui::Button* button = _button.Get()) {
        for (const engine::EventHandle& handle : _listeners) {
            button->OnClick().Remove(handle);
        }
    }
    _listeners.clear();
}

// Until this runs, or without a view, the resting scale stays at 1 by 1.
void InventoryScrollButton::Start() {
    if (engine::Transform* view = _view.Get()) {
        const engine::Vector3 scale = view->LocalScale();
        _defaultScale = engine::Vector2(scale.x, scale.y);
    }
}

void InventoryScrollButton::OnDestroy() {
    _animation.Kill(true);
}

void InventoryScrollButton::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
    // Based on the resting scale, not the current one, so quick repeated presses do not shrink it
    // further: 1 goes to 0.7 each time.
    ScaleTo(_defaultScale * ScaleMultiplier);
}

void InventoryScrollButton::OnPointerUp(engine::ui::PointerEventData& /*eventData*/) {
    ScaleTo(_defaultScale);
}

void InventoryScrollButton::ScaleTo(engine::Vector2 scale) {
    engine::Transform* view = _view.Get();
    if (!view) {
        return;
    }
    // Ends the previous tween first, or a press and a release in quick succession would both write
    // the scale.
    _animation.Kill();
    // The stored scale has only x and y, so z is taken from the view and stays as it is.
    const float z = view->LocalScale().z;
    _animation =
        engine::Tweens::Scale(*view, engine::Vector3(scale.x, scale.y, z), AnimationDuration).SetLink(*this);
}

void InventoryScrollButton::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_button));
    v(ENGINE_FIELD(_view));
}

ENGINE_REGISTER_COMPONENT(InventoryScrollButton);

}  // namespace game::UI::Root::Inventory
