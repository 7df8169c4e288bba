#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Monetisation/OffersSystem/IOfferPresenter.h"
#include "game/Monetisation/OffersSystem/MegaPack/IMegaPackService.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace game::OffersSystem::Presenters {

using OffersQueue =
    engine::Id<Navigation::Queue::QueueNavigator, Core::NavigatorUtils::NavigatorsID::OffersHorizontal>;

// "MegaPack": the mega-pack modal while the pack has not been bought. The open mark is set while the
// modal is up and cleared when it answers.
class MegaPackOfferPresenter final : public engine::Uses<MegaPack::IMegaPackService, OffersQueue>,
                                     public IAwaitableOfferPresenter {
    ENGINE_TYPE_NAME(MegaPackOfferPresenter)

public:
    const std::string& PresenterID() const override { return _id; }
    std::optional<engine::Task<bool>> Present(const Placement& placement) override;

private:
    engine::Task<bool> AwaitAnswer(engine::Task<bool> answer);

    std::string _id = "MegaPack";
};

}  // namespace game::OffersSystem::Presenters
