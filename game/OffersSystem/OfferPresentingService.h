#pragma once

#include "engine/core/TypeName.h"
#include "game/OffersSystem/IOfferPresentingService.h"

namespace game::OffersSystem {

// Stand-in until the offers feature exists: there are no presenters to start, and no placement presents
// an offer.
class OfferPresentingService final : public IOfferPresentingService {
    ENGINE_TYPE_NAME(OfferPresentingService)

public:
    void Bootstrap() override {}
    engine::Task<bool> ShowOfferAt(Placement) override { return engine::Task<bool>::FromResult(false); }
};

}  // namespace game::OffersSystem
