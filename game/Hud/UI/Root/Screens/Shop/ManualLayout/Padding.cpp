/*
 * Passes the four margins to a field visitor, which gets each under its member name.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void Padding::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(left));
    visitor(ENGINE_FIELD(right));
    visitor(ENGINE_FIELD(top));
    visitor(ENGINE_FIELD(bottom));
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
