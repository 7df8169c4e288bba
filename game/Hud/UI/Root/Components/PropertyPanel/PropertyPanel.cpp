/*
 * Hands out the panel's list of need bars and registers that list as a component field; the bars
 * do their own drawing and click handling.
 */
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyPanel.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Components::PropertyPanel {

const std::vector<engine::Ref<PropertyLevelView>>& PropertyPanel::PropertySet() const noexcept {
    return _propertySet;
}

void PropertyPanel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertySet));
}

ENGINE_REGISTER_COMPONENT(PropertyPanel);

}  // namespace game::UI::Root::Components::PropertyPanel
