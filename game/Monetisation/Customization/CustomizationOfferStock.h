/*
 * Lets offers hand out customisation items: a granted item is passed on to the customisation
 * service, which adds it to the found list. Granting does not put the item on the cat.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::Customization {

// The found customisation items as the project's offers grant into it, registered while the scene runs.
class CustomizationOfferStock final
    : public OffersSystem::Features::EnumOfferItemStock<CustomizationItemType>,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<ICustomizationService,
                          engine::Optional<OffersSystem::Features::IOfferItemsGranter>> {
    ENGINE_TYPE_NAME(CustomizationOfferStock)

public:
    void Initialize() override;
    void Dispose() override;

protected:
    // There is no check for an item already found, so granting the same one twice lists it twice.
    void GrantItem(CustomizationItemType item) override {
        Get<ICustomizationService>()->AddCustomizationItem(item);
    }
};

}  // namespace game::Customization
