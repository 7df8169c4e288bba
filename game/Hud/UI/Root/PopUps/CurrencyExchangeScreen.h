#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/Components/HeaderComponent/HeaderSetup.h"
#include "game/Hud/UI/Root/PopUps/BackgroundPopUpScreen.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenData.h"
#include "packages/navigation/Base/ContextDecorator.h"

namespace game::UI::Root::PopUps {

// The pop-up offering the missing soft currency for hard currency. Its texts are written when it is
// enabled (OnScreenLoaded); its buttons answer only once the appear animation has finished. While it
// exists the header shows both counters and no close button. Its template must not be poolable: the
// exchanger opens a new pop-up only once the last one is destroyed.
class CurrencyExchangeScreen final
    : public engine::Uses<engine::Optional<CurrencyExchangeScreenData>,
                          engine::Optional<Components::HeaderComponent::Header>>,
      public BackgroundPopUpScreen {
    ENGINE_COMPONENT(CurrencyExchangeScreen)

public:
    CurrencyExchangeScreen();

    // A decorator binding `data` into the pop-up's container.
    static Navigation::Base::ContextDecorator Bind(CurrencyExchangeScreenData data);

    // The data bound for this pop-up, or null.
    const CurrencyExchangeScreenData* Data() const noexcept {
        return Get<engine::Optional<CurrencyExchangeScreenData>>().get();
    }

    // Writes the four texts for `hardAmount` hard currency buying `softAmount` soft currency.
    void UpdateView(float hardAmount, float softAmount);
    // Numbers as the texts show them: whole values without a fraction.
    static std::string FormatAmount(float amount);

    engine::Event<> AcceptButtonClicked;
    engine::Event<> OnClose;
    // Makes the close button non-interactable, tells the close listeners and closes the pop-up.
    void Close();

    bool ButtonsWired() const noexcept { return _buttonsWired; }
    const std::shared_ptr<Components::HeaderComponent::HeaderSetup>& CustomHeaderSetup() const noexcept {
        return _customHeaderSetup;
    }

    engine::Task<void> AppearAnimation() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CurrencyExchangeScreen);

private:
    void HandleAccept();
    void HandleClose();
    void UnwireButtons();

    engine::Ref<engine::ui::Text> _headerInfo;
    engine::Ref<engine::ui::Text> _tradeInfo;
    engine::Ref<engine::ui::Text> _hardAmount;
    engine::Ref<engine::ui::Text> _softAmount;
    engine::Ref<engine::ui::Button> _acceptButton;
    engine::Ref<engine::ui::Button> _closeButton;
    std::shared_ptr<Components::HeaderComponent::HeaderSetup> _customHeaderSetup;
    std::weak_ptr<Components::HeaderComponent::Header> _header;
    bool _buttonsWired = false;
};

}  // namespace game::UI::Root::PopUps
