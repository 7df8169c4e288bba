#pragma once

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Care/FoodSystem/IconLoaderService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/HeaderFoodContent.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/UIFoodItem.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// The food screen's cells and sections, bound in the screen's container.
using FoodIcons =
    FoodSystem::FoodIconLoaderService<UI::Root::Screens::UIFoodItem, UI::Root::Screens::HeaderFoodContent>;

// Lives as long as the food screen: tells the food service the screen opened, builds one section per
// header type of the catalogue (in order of first appearance) with a cell per food, and buys the food of
// a tapped cell, opening the exchange pop-up or the shop when the money is short. When the screen goes
// it tells the food service so and stops the bite in progress. The build ends with the screen's container.
class FoodScreenController final
    : public engine::Uses<UI::Root::Screens::FoodScreen, FoodSystem::IFoodItemRepository, FoodIcons,
                          FoodSystem::IPurchaseFoodItemService, FoodSystem::IFoodService,
                          engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>,
                          engine::Lifetime>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(FoodScreenController)

public:
    using GameNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                     Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>;

    void Initialize() override;
    void LateDispose() override;

    void Buy(FoodSystem::FoodItemType type);
    void Close();

private:
    engine::Task<void> BuildContent();

    engine::Ref<UI::Root::Screens::FoodScreen> _screen;
    engine::EventHandle _closeHandle;
    bool _opened = false;
};

}  // namespace game::Screens
