#pragma once

#include <memory>

#include "engine/di/Id.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/Customization/ICustomizable.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Locations::Bath::Common {

// Hands a customisation prize over: it flies to the camera, the rewards screen shows it (one item) on the
// root stack, and it joins the found items (which removes it from the world). Without a movement service it
// arrives at once; a missing navigator or customisation service skips its part.
void PresentCustomizationPrize(
    Customization::ICustomizable& item,
    std::shared_ptr<CameraRelated::Services::ICollectableObjectMovementService> movement,
    std::shared_ptr<Customization::ICustomizationService> customization,
    std::shared_ptr<Navigation::Stack::StackNavigator> navigator);

}  // namespace game::Locations::Bath::Common
