#pragma once

#include "engine/core/TypeName.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Player/CatInteractionService/Interactions/LollipopInteraction.h"

namespace game::CatInteractionService::Interactions {

// A dirty lollipop: Washing - 0.2, Satiety - the remote "dirty_food_satiety_diff" (0.5 when it is 0 or
// not served), and the cat throws up.
class DirtyLollipopInteraction final
    : public engine::UsesMore<LollipopInteraction, Core::Services::RemoteConfig::IRemoteConfigService> {
    ENGINE_TYPE_NAME(DirtyLollipopInteraction)

public:
    static constexpr float WASHING_UPDATE_VALUE = 0.2f;
    static constexpr float DEFAULT_SATIETY_DIFF = 0.5f;

protected:
    engine::Task<> FinishInteraction(const InteractionArguments& arguments) override;
};

}  // namespace game::CatInteractionService::Interactions
