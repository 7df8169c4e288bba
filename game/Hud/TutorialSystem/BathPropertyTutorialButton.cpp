/*
 * Offers a screen's button to the tutorial target on Start and withdraws it on destruction; with
 * no target bound, both do nothing.
 */
#include "game/Hud/TutorialSystem/BathPropertyTutorialButton.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace game::TutorialSystem {

void BathPropertyTutorialButton::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_button));
}

void BathPropertyTutorialButton::Awake() {
    // A button already set in the field is kept.
    if (!_button.Get()) {
        _button = GetComponent<engine::ui::Button>();
    }
}

void BathPropertyTutorialButton::Start() {
    const auto& target = Get<engine::Optional<BathPropertyButtonTarget>>();
    if (target && _button.Get()) {
        target->SetButton(*_button);
    }
}

void BathPropertyTutorialButton::OnDestroy() {
    const auto& target = Get<engine::Optional<BathPropertyButtonTarget>>();
    // ClearButton compares first, so a newer screen's button that has replaced this one stays.
    if (target && _button.Get()) {
        target->ClearButton(*_button);
    }
}

}  // namespace game::TutorialSystem

ENGINE_REGISTER_COMPONENT(game::TutorialSystem::BathPropertyTutorialButton);
