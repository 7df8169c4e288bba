#pragma once

#include <functional>
#include <utility>

namespace game::UI::Components::HeaderComponent {

// What the shared top bar shows and what its close button does. Setups are compared by identity
// (held as std::shared_ptr), never by content.
class HeaderSetup {
public:
    // The close-button flag comes fourth.
    HeaderSetup(bool headerEnabled, bool softCurrencyEnabled, bool hardCurrencyEnabled,
                bool closeButtonEnabled, std::function<void()> closeButtonHandler)
        : headerEnabled(headerEnabled),
          closeButtonEnabled(closeButtonEnabled),
          softCurrencyEnabled(softCurrencyEnabled),
          hardCurrencyEnabled(hardCurrencyEnabled),
          closeButtonHandler(std::move(closeButtonHandler)) {}

    bool headerEnabled = true;
    bool closeButtonEnabled = false;
    bool softCurrencyEnabled = true;
    bool hardCurrencyEnabled = true;
    std::function<void()> closeButtonHandler;
};

}  // namespace game::UI::Components::HeaderComponent
