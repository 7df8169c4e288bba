#pragma once

namespace game::Core::Currency {

// Registers the currency components by name (with their injectors). Idempotent.
void RegisterCurrencyComponents();

}  // namespace game::Core::Currency
