/*
 * Ends a dirty lollipop by lowering two needs at once and returning the task of the closing
 * animation for the caller to await.
 */
#include "game/Player/CatInteractionService/Interactions/DirtyLollipopInteraction.h"

namespace game::CatInteractionService::Interactions {

using Core::Services::RemoteConfig::RemoteKeys;

engine::Task<> DirtyLollipopInteraction::FinishInteraction(const InteractionArguments&) {
    float satietyDiff =
        Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::DirtyFoodSatietyDiff);
    // A served 0 also gives the default, while 0.3 would lower Satiety by 0.3.
    if (satietyDiff == 0.0f) {
        satietyDiff = DEFAULT_SATIETY_DIFF;
    }
    UpdateProperty(Properties::PropertyType::Washing, -WASHING_UPDATE_VALUE);
    UpdateProperty(Properties::PropertyType::Satiety, -satietyDiff);
    return Animations().SetCatAnimation(Cat::CatAnimation::PUKE);
}

}  // namespace game::CatInteractionService::Interactions
