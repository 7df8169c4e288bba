#pragma once

#include <functional>
#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Uses.h"
#include "engine/render/Sprite.h"
#include "game/Care/FoodSystem/FoodItemConfig.h"
#include "game/Care/WashingZone/SoapConfig.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/Screens/RewardsScreenData.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Monetisation/Customization/CustomizationItemRepository.h"
#include "game/World/Inventory/CollectableViewConfig.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Screens {

// Presents the rewards screen's prizes one by one: the counters show the balances of the moment the
// screen is built, each OK flies the current prize (the counter adds its amount), and after the last one
// the screen closes itself; an empty list closes it at once. The screen lives on the project's navigator:
// the catalogues the game scene does not hand it are read from the shipped configuration assets.
class RewardsScreenController final
    : public engine::Uses<
          UI::Root::Screens::RewardsScreen, Core::Currency::ICurrencyService,
          engine::Id<Navigation::Stack::StackNavigator,
                     Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal>,
          engine::Optional<RewardsScreenData>, engine::Optional<Inventory::CollectableViewConfig>,
          engine::Optional<Customization::ICustomizationItemRepository>,
          engine::Optional<WashingZone::SoapConfig>, engine::Optional<FoodSystem::FoodItemConfig>>,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(RewardsScreenController)

public:
    // The picture of a prize: the kind's own picture, or its batch picture (none for other kinds).
    using PictureSource =
        std::function<std::shared_ptr<engine::Sprite>(const UI::Root::Screens::RewardParams&)>;

    void SetPictureSource(PictureSource source) { _pictures = std::move(source); }

    void Initialize() override;
    void LateDispose() override;

    void OkClicked();
    int CurrentRewardIndex() const noexcept { return _currentRewardIndex; }

private:
    void InitializeCurrentReward(bool popIn);
    void Close();

    engine::Ref<UI::Root::Screens::RewardsScreen> _screen;
    PictureSource _pictures;
    int _currentRewardIndex = 0;
    bool _canInteract = true;
    bool _closed = false;
    engine::EventHandle _ok;
};

}  // namespace game::Screens
