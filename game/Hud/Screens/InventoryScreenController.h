#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/IInventoryService.h"

namespace game::Screens {

// Decides when the inventory bar shows: the inventory button toggles it; holding a dragged item for
// 250 ms opens it until that item is released; a cat interaction and every location value (the current
// one at start included) close it. Items flying into the inventory go to the cell that will hold them
// while the bar shows, else to the inventory button.
class InventoryScreenController final
    : public engine::Uses<UI::Root::Inventory::InventoryScreen,
                          CameraRelated::Services::ICollectableObjectMovementService,
                          GameLocations::ILocationService, CatInteractionService::ICatInteractionService,
                          Inventory::IInventoryService, Inventory::ICollectableItemPicker>,
      public engine::IInitializable,
      public engine::IDisposable {
    ENGINE_TYPE_NAME(InventoryScreenController)

public:
    // Milliseconds a dragged item is held before the bar opens by itself.
    static constexpr int SHOW_BY_PICK_THRESHOLD = 250;

    void Initialize() override;
    void Dispose() override;

    // Where an item entering the inventory flies.
    engine::Transform* FlyTarget(engine::Transform& item) const;
    bool IsInventoryOpen() const noexcept { return _isInventoryOpen; }
    bool OpenedByPicker() const noexcept { return _openedByPicker; }

private:
    struct FlyTargetFunction {
        const InventoryScreenController* owner;
        engine::Transform* operator()(engine::Transform& item) const { return owner->FlyTarget(item); }
    };

    void Toggle();
    void Hide();
    void HandleVisibility(bool visible);
    void HandleItemPicked();
    void HandleItemReleased(bool releasedByClick);
    engine::Task<> ShowAfterHold();
    void CancelHold();

    engine::Ref<UI::Root::Inventory::InventoryScreen> _screen;
    bool _isInventoryOpen = false;
    bool _openedByPicker = false;
    engine::CancellationTokenSource _cts;
    bool _holdStarted = false;
    engine::EventHandle _button;
    engine::EventHandle _visibility;
    engine::EventHandle _catInteracted;
    engine::EventHandle _picked;
    engine::EventHandle _released;
    std::shared_ptr<engine::IDisposable> _locationSubscription;
};

}  // namespace game::Screens
