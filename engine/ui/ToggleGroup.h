#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"

namespace engine::ui {

class Toggle;

// Keeps at most one of its toggles on: a toggle of the group turned on turns the others off. Unless
// switching off is allowed, a click on the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    ENGINE_COMPONENT(ToggleGroup)

    ENGINE_FIELDS(ToggleGroup);

    bool AllowSwitchOff() const noexcept { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool value) noexcept { _allowSwitchOff = value; }

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle);

private:
    bool _allowSwitchOff = false;
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine::ui
