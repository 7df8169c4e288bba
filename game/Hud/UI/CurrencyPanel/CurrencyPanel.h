#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "engine/ui/Button.h"
#include "game/Data/FeatureType.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::UI::Common {

// A currency counter of the header: a click opens the shop screen on the game screen stack on this
// counter's tab, unless the shop is the current screen already. OnShopTabSelect is raised before the
// push, so that a listener can preselect the tab.
class CurrencyPanel final
    : public engine::Uses<engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
      public engine::Component {
    ENGINE_COMPONENT(CurrencyPanel)

public:
    void Construct();

    // The shop tab of this counter.
    OffersSystem::FeatureType FeatureType() const noexcept { return _featureType; }

    engine::Event<> OnShopTabSelect;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CurrencyPanel);

    void HandleClick();

private:
    std::shared_ptr<Navigation::Stack::StackNavigator> stackNavigator;
    OffersSystem::FeatureType _featureType = OffersSystem::FeatureType::SoftCurrency;
    engine::Ref<engine::ui::Button> _button;
};

}  // namespace game::UI::Common
