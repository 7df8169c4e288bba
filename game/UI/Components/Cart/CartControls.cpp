/*
 * Hands the cart's right and left button references to the field visitor under fixed names and
 * registers the component.
 */
#include "game/UI/Components/Cart/CartControls.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Components::Cart {

void CartControls::Fields(engine::FieldVisitor& visitor) {
    visitor("_rightButton", _rightButton);
    visitor("_leftButton", _leftButton);
}

}  // namespace game::UI::Components::Cart

ENGINE_REGISTER_COMPONENT(game::UI::Components::Cart::CartControls);
