#pragma once

#include <memory>
#include <vector>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "game/Hud/Screens/PropertyToLocation.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyPanel.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::Screens {

// A tap on a need bar moves the game to the location that serves the need (the first entry of the list
// for it; none without one), unless the location may not change at the moment.
class PropertyPanelController final
    : public engine::Uses<GameLocations::ILocationService, UI::Root::Components::PropertyPanel::PropertyPanel,
                          std::vector<PropertyToLocation>>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(PropertyPanelController)

public:
    using PropertyToLocations = std::vector<PropertyToLocation>;
    void Initialize() override;
    void LateDispose() override;

    void HandlePropertyClicked(Properties::PropertyType type);

private:
    engine::Ref<UI::Root::Components::PropertyPanel::PropertyPanel> _panel;
    std::vector<
        std::pair<engine::Ref<UI::Root::Components::PropertyPanel::PropertyLevelView>, engine::EventHandle>>
        _subscriptions;
};

}  // namespace game::Screens
