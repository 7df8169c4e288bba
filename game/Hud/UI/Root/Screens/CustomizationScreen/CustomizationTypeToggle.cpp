/*
 * Passes on a UI toggle's switching on as an event that carries the configured slot. The
 * subscription made in Start is held until OnDestroy.
 */
#include "game/Hud/UI/Root/Screens/CustomizationScreen/CustomizationTypeToggle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void CustomizationTypeToggle::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_toggle), engine::Required);
    v(ENGINE_FIELD(customizationType));
}

void CustomizationTypeToggle::Start() {
    engine::ui::Toggle* toggle = _toggle.Get();
    if (!toggle) {
        return;
    }
    // Moving from one slot to another can turn one toggle off and another on; dropping the off
    // value leaves one report.
    _disposable = toggle->OnValueChangedAsObservable().Subscribe([this](bool on) {
        if (on) {
            CustomizationTypeToggleClicked.Raise(customizationType);
        }
    });
}

void CustomizationTypeToggle::OnDestroy() {
    // Still null when Start found no toggle.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace game::UI::Root::Screens

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::CustomizationTypeToggle);
