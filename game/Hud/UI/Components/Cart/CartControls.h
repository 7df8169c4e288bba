/*
 * Gives other code access to two hold buttons that are wired through the component's fields; it
 * handles no input itself.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"

namespace game::UI::Components::Cart {

// The shopping cart's left and right hold buttons.
class CartControls final : public engine::Component {
public:
    ENGINE_COMPONENT(CartControls)

    ENGINE_FIELDS(CartControls);

    // Both getters may return null when the reference has no live button, so callers need to
    // check.
    HoldableButton* RightButton() const { return _rightButton.Get(); }
    HoldableButton* LeftButton() const { return _leftButton.Get(); }

private:
    engine::Ref<HoldableButton> _rightButton;
    engine::Ref<HoldableButton> _leftButton;
};

}  // namespace game::UI::Components::Cart
