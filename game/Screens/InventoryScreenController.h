#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/CatInteractionService/ICatInteractionService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/Inventory/IInventoryService.h"
#include "game/UI/Root/Inventory/InventoryScreen.h"

namespace game::Screens {

// Decides when the inventory bar shows: the inventory button toggles it; a cat interaction and every
// location value (the current one at start included) close it. Items flying into the inventory go to the
// cell that will hold them while the bar shows, else to the inventory button.
class InventoryScreenController final
    : public engine::Uses<UI::Root::Inventory::InventoryScreen,
                          CameraRelated::Services::ICollectableObjectMovementService,
                          GameLocations::ILocationService, CatInteractionService::ICatInteractionService>,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(InventoryScreenController)

public:
    void Initialize() override;
    void Dispose() override;

    // Where an item entering the inventory flies.
    engine::Transform* FlyTarget(engine::Transform& item) const;
    bool IsInventoryOpen() const noexcept { return _isInventoryOpen; }

private:
    struct FlyTargetFunction {
        const InventoryScreenController* owner;
        engine::Transform* operator()(engine::Transform& item) const { return owner->FlyTarget(item); }
    };

    void Toggle();
    void Hide();
    void HandleVisibility(bool visible);

    engine::Ref<UI::Root::Inventory::InventoryScreen> _screen;
    bool _isInventoryOpen = false;
    engine::EventHandle _button;
    engine::EventHandle _visibility;
    engine::EventHandle _catInteracted;
    std::shared_ptr<engine::IDisposable> _locationSubscription;
};

}  // namespace game::Screens
