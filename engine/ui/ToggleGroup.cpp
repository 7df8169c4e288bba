/*
 * Holds references to the toggles that register themselves and, when one reports being turned on,
 * switches the rest off through their own SetIsOn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_allowSwitchOff));
}

// A toggle registers in Awake, when given a group and when turned on, so repeats are ignored.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const Ref<Toggle>& known : _toggles) {
        if (known.Get() == &toggle) {
            return;
        }
    }
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    _toggles.erase(std::remove_if(_toggles.begin(), _toggles.end(),
                                  [&toggle](const Ref<Toggle>& known) {
                                      // References whose toggle is gone are swept out along with
                                      // the one being removed.
                                      return known.Get() == nullptr || known.Get() == &toggle;
                                  }),
                   _toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A snapshot: turning a toggle off may run listeners that change the group.
    const std::vector<Ref<Toggle>> toggles = _toggles;
    for (const Ref<Toggle>& other : toggles) {
        // A listener run earlier in this loop may have destroyed this toggle.
        if (Toggle* each = other.Get(); each && each != &toggle) {
            each->SetIsOn(false);
        }
    }
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::ToggleGroup);
