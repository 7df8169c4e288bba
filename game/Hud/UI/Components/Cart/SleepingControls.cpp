/*
 * Names the panel's references to the field visitor and writes its two texts. Button clicks and
 * the timer's visibility are left to the code that uses the getters.
 */
#include "game/Hud/UI/Components/Cart/SleepingControls.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Components::Cart {

void SleepingControls::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_rewardButton));
    visitor(ENGINE_FIELD(_buyButton));
    visitor(ENGINE_FIELD(_timerContainer));
    visitor(ENGINE_FIELD(_timerText));
    visitor(ENGINE_FIELD(_buyText));
}

void SleepingControls::SetTimerText(std::string text) {
    // Without a timer text the string is dropped; it is not kept for a later call.
    if (engine::ui::Text* timer = _timerText.Get()) {
        timer->SetText(std::move(text));
    }
}

void SleepingControls::SetBuyText(std::string text) {
    // Inside this namespace PText means Components::PText, not the shop cells' Common::PText.
    if (PText* buy = _buyText.Get()) {
        buy->SetText(std::move(text));
    }
}

}  // namespace game::UI::Components::Cart

ENGINE_REGISTER_COMPONENT(game::UI::Components::Cart::SleepingControls);
