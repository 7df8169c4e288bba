/*
 * Splits the handover into a flight and an arrival callback. The callback holds its own shared
 * pointers to the services, so they stay alive until the flight ends, however long after this
 * function returns.
 */
#include "game/Locations/Bath/Common/CustomizationPrize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/EnumNames.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"

namespace game::Locations::Bath::Common {

void PresentCustomizationPrize(
    Customization::ICustomizable& item,
    std::shared_ptr<CameraRelated::Services::ICollectableObjectMovementService> movement,
    std::shared_ptr<Customization::ICustomizationService> customization,
    std::shared_ptr<Navigation::Stack::StackNavigator> navigator) {
    // The flight may outlast the item, so the callback keeps a checked reference and looks the
    // component up again on landing; if either is gone, no screen is shown and nothing is
    // recorded.
    engine::Ref<engine::Transform> prize(&item.Transform());
    auto arrived = [prize, customization, navigator] {
        engine::Transform* landed = prize.Get();
        auto* customizable =
            landed ? landed->GetGameObject().GetComponent<Customization::ICustomizable>() : nullptr;
        if (!customizable) {
            return;
        }
        // The name is read and the screen pushed before the item is recorded as found, because
        // recording removes it from the world.
        const std::string name = engine::EnumToString(customizable->ItemType());
        engine::Log::Info("Prize: customisation item {0} found", name);
        if (navigator) {
            navigator->Push<UI::Root::Screens::RewardsScreen>(
                UI::Root::Screens::RewardsScreen::Bind({UI::Root::Screens::RewardParams(
                    UI::Root::Screens::RewardType::CustomizationItem, 1, name, false)}));
        }
        if (customization) {
            customization->AddFoundCustomizationItem(*customizable);
        }
    };
    if (movement) {
        movement->MoveToCamera(item.Transform(), arrived);
    } else {
        arrived();
    }
}

}  // namespace game::Locations::Bath::Common
