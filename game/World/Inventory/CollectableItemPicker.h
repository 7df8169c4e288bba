/*
 * Declares the picker as a service whose Initialize and Dispose add and remove its three event
 * subscriptions. The item fields describe a single drag and change together in Take and
 * RemovePickedItem. The scene may destroy the object in between, so the raw item pointer is handed
 * out after a check of the object reference.
 */
#pragma once

#include <optional>

#include "engine/core/EventHandle.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::InteractableObjectsBase {
class InteractableFinder;
}

namespace game::Inventory {

// Remembers the one collectable the player drags, from the world or out of the bar, and how many items
// it stands for; shrinks it over the bar and grows it back; the inventory service decides where it goes.
class CollectableItemPicker final
    : public ICollectableItemPicker,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService,
                          InteractableObjectsBase::IStateApplierService,
                          engine::Optional<CameraRelated::Services::IOffsetCameraService>,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>> {
    ENGINE_TYPE_NAME(CollectableItemPicker)

public:
    static constexpr float SIZE_TWEEN_SECONDS = 0.225f;
    // Start scale of an item from the bar and end scale of hiding. It stays above zero because a
    // transform scaled to zero cannot be inverted.
    static constexpr float HIDDEN_SCALE = 0.01f;
    // Added to the item's own y, not to the camera's.
    static constexpr float THROW_HEIGHT = 2.0f;

    void Initialize() override;
    void Dispose() override;

    bool HasItem() const override;
    ItemPickerData CurrentItem() const override;
    CollectableCreator::ICollectable* CurrentCollectable() const override;
    void ChangeItemVisibility(bool visible) override;
    void PickItemFromInventory(CollectableCreator::ICollectable& item,
                               const InventoryItemData& data) override;
    void ThrowItemFromInventory(CollectableCreator::ICollectable& item,
                                const InventoryItemData& data) override;
    void RemovePickedItem(bool destroy) override;
    engine::Event<>& OnItemPicked() override { return _picked; }
    engine::Event<bool>& OnItemReleased() override { return _released; }
    engine::Event<>& OnItemDestroyInWorld() override { return _destroyed; }

private:
    void HandleConnected(engine::Rigidbody* body);
    void HandleReleased(engine::Rigidbody* body, bool byClick);
    void HandleCoalCreated(engine::GameObject& burned);
    // Overwrites the previous item without releasing it and raises no event; callers do that where
    // it is needed.
    void Take(CollectableCreator::ICollectable& item, int amount, ItemPickerPlaceType place);
    void EnableItemScroll() const;
    void DisableItemScroll() const;

    std::optional<ItemPickerData> _current;
    // Not owned. Valid while _object is alive, so it is handed out behind HasItem.
    CollectableCreator::ICollectable* _collectable = nullptr;
    // The dragged object: the current item is forgotten once it is gone.
    engine::Ref<engine::GameObject> _object;
    engine::Ref<engine::Transform> _transform;
    // May be empty: an item without a finder is still hidden and shown.
    engine::Ref<InteractableObjectsBase::InteractableFinder> _finder;
    // World scale at the moment of Take and the target when the item grows back. RemovePickedItem
    // leaves it, and the next Take replaces it.
    engine::Vector3 _defaultScale = engine::Vector3::one;
    engine::Tween _sizeTween;
    // True from a pick out of the bar until the release or the next world grab.
    bool _ignoreClick = false;
    engine::Event<> _picked;
    engine::Event<bool> _released;
    engine::Event<> _destroyed;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
    engine::EventHandle _coalHandle;
    // Its token cancels the delayed pick event on Dispose.
    engine::Lifetime _lifetime;
};

}  // namespace game::Inventory
