/*
 * Declares the arrow component, which joins a button for clicks with a view transform for the
 * press effect.
 */
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace game::UI::Root::Inventory {

// A scroll arrow of the inventory bar: its button's clicks go to the listeners, and its picture shrinks
// while it is pressed.
class InventoryScrollButton final : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(InventoryScrollButton)

public:
    // Seconds for the shrink and again for the return.
    static constexpr float AnimationDuration = 0.25f;
    static constexpr float ScaleMultiplier = 0.7f;

    // Keep the returned handle to remove this one listener later.
    engine::EventHandle AddListener(std::function<void()> action);
    void RemoveListener(engine::EventHandle handle);
    // Removes what AddListener added; subscriptions made directly on the button stay.
    void RemoveAllListeners();

    void Start() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    ENGINE_FIELDS(InventoryScrollButton);

private:
    void ScaleTo(engine::Vector2 scale);

    engine::Ref<engine::ui::Button> _button;
    // The transform that is scaled; when it is null, presses have no visual effect but clicks
    // still work.
    engine::Ref<engine::Transform> _view;
    // The x and y scale that a release returns to, read from the view in Start.
    engine::Vector2 _defaultScale{1, 1};
    engine::Tween _animation;
    // Handles of the listeners added through this component and not yet removed.
    std::vector<engine::EventHandle> _listeners;
};

}  // namespace game::UI::Root::Inventory
