/*
 * Keeps a text field equal to the balance of one currency type. Start subscribes to the service's
 * change event and pushes the current amount through the same handler, and OnDestroy takes the
 * subscription back.
 */
#include "game/Core/Currency/CurrencyListener.h"

#include <string>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::Core::Currency {

void CurrencyListener::Start() {
    // Without a service _subscribed stays false, so OnDestroy does not touch the service either.
    if (!Get<ICurrencyService>()) {
        return;
    }
    Get<ICurrencyService>()->CurrencyChanged().Add(this, &CurrencyListener::HandleCurrencyChanged);
    _subscribed = true;
    // The event reports later changes, so the first amount is shown by hand.
    HandleCurrencyChanged(_currencyType, Get<ICurrencyService>()->GetCurrencyAmount(_currencyType));
}

void CurrencyListener::OnDestroy() {
    if (_subscribed) {
        Get<ICurrencyService>()->CurrencyChanged().Remove(this, &CurrencyListener::HandleCurrencyChanged);
        _subscribed = false;
    }
}

void CurrencyListener::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_currencyType));
    visitor(ENGINE_FIELD(_currencyText));
}

void CurrencyListener::HandleCurrencyChanged(CurrencyType type, int amount) {
    if (type != _currencyType) {
        return;
    }
    if (engine::ui::Text* text = _currencyText.Get()) {
        text->SetText(std::to_string(amount));
    }
}

}  // namespace game::Core::Currency

ENGINE_REGISTER_COMPONENT(game::Core::Currency::CurrencyListener);
