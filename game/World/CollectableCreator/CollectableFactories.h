#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/World/CollectableCreator/FactoryConfig.h"
#include "game/World/CollectableCreator/ICollectableFactory.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"

namespace engine {
class DiContainer;
}

namespace game::CollectableCreator {

// Rebuilds a statable item: its template by kind name, then its saved state, effect and state time.
// The item is handed out inactive; the caller activates it when it shows it.
class StatableObjectsFactory final
    : public ICollectableFactory,
      public engine::Uses<StatableFactoryConfig, InteractableObjectsBase::IEffectAppliersService,
                          InteractableObjectsBase::IStateApplierService,
                          engine::Optional<engine::DiContainer>> {
    ENGINE_TYPE_NAME(StatableObjectsFactory)

public:
    ICollectable* Create(const CollectableFactoryArgs& args, const engine::Vector3& position) override;
};

// Rebuilds a plain carriable item (weapons among them) with its bullets; handed out active.
class CollectableFactory final
    : public ICollectableFactory,
      public engine::Uses<CollectableFactoryConfig, engine::Optional<engine::DiContainer>> {
    ENGINE_TYPE_NAME(CollectableFactory)

public:
    ICollectable* Create(const CollectableFactoryArgs& args, const engine::Vector3& position) override;
};

// Chooses the factory by the item's interactable type and puts the item under the current location.
// Customizable items have no factory: a request for one gives nothing, with a warning.
class CollectableItemCreator final : public ICollectableFactory,
                                     public engine::Uses<StatableObjectsFactory, CollectableFactory,
                                                         engine::Optional<GameLocations::ILocationService>> {
    ENGINE_TYPE_NAME(CollectableItemCreator)

public:
    ICollectable* Create(const CollectableFactoryArgs& args, const engine::Vector3& position) override;
};

}  // namespace game::CollectableCreator
