/*
 * Declares the adapter through which offers add soap to the washing stock. Initialize and Dispose
 * bracket the time it is registered with the granter, and a grant made in between reaches the
 * repository through GrantItem.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingRepository.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::WashingZone {

// The soap stock as the project's offers grant into it, registered while the scene runs.
class SoapOfferStock final
    : public OffersSystem::Features::EnumOfferItemStock<SoapType>,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<IWashingRepository, engine::Optional<OffersSystem::Features::IOfferItemsGranter>> {
    ENGINE_TYPE_NAME(SoapOfferStock)

public:
    void Initialize() override;
    void Dispose() override;

protected:
    // One call adds exactly one soap, so a larger grant needs one call per soap.
    void GrantItem(SoapType item) override { Get<IWashingRepository>()->AddSoap(item, 1); }
};

}  // namespace game::WashingZone
