/*
 * Declares a component that only holds references to need bars and lends them out read-only.
 */
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyLevelView.h"

namespace game::UI::Root::Components::PropertyPanel {

// A row of need bars (main screen, interaction screen).
class PropertyPanel final : public engine::Component {
    ENGINE_COMPONENT(PropertyPanel)

public:
    // Returned by reference, so it must not outlive the panel. Test each entry's Get() for null
    // before use.
    const std::vector<engine::Ref<PropertyLevelView>>& PropertySet() const noexcept;
    ENGINE_FIELDS(PropertyPanel);

private:
    std::vector<engine::Ref<PropertyLevelView>> _propertySet;
};

}  // namespace game::UI::Root::Components::PropertyPanel
