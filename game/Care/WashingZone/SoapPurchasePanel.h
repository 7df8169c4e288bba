#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingItemsService.h"
#include "game/Care/WashingZone/SoapPurchaseDataProvider.h"
#include "game/Core/Currency/ICurrencyIconProvider.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game::WashingZone {

// The buy panel of a shelf cell whose kind is out of stock: icon, price and currency; a tap buys one.
class SoapPurchasePanel final
    : public engine::Uses<engine::Optional<Core::Currency::ICurrencyIconProvider>,
                          engine::Optional<SoapPurchaseDataProvider>, engine::Optional<IWashingItemsService>>,
      public engine::Component {
    ENGINE_COMPONENT(SoapPurchasePanel)

public:
    void Awake() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SoapPurchasePanel);

    engine::Event<bool>& OnPurchaseResult() { return _onPurchaseResult; }
    void Setup(SoapType soapType);
    void Show(bool show);
    // What a tap on the panel does.
    void Click();

    SoapType CurrentSoapType() const { return _currentSoapType; }

private:
    engine::Ref<engine::ui::Image> _soapIcon;
    engine::Ref<engine::ui::Image> _currencyIcon;
    engine::Ref<engine::ui::Image> _purchaseCurrencyIcon;
    engine::Ref<engine::ui::Text> _price;
    engine::Ref<engine::ui::Button> _button;
    SoapType _currentSoapType = SoapType::BLUE;
    engine::Event<bool> _onPurchaseResult;
};

}  // namespace game::WashingZone
