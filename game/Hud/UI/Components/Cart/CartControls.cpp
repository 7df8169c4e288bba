/*
 * Names the two button references to the field visitor, so object data can wire them under the
 * members' own names.
 */
#include "game/Hud/UI/Components/Cart/CartControls.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Components::Cart {

void CartControls::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_rightButton));
    visitor(ENGINE_FIELD(_leftButton));
}

}  // namespace game::UI::Components::Cart

ENGINE_REGISTER_COMPONENT(game::UI::Components::Cart::CartControls);
