#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/CollectableCreator/ICollectable.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::CollectableCreator {

// A prop the player can carry and put into the inventory. While it is dragged, the objects of its list
// move to the "Collectable" layer.
class Collectable : public engine::Component,
                    public ICollectable,
                    public engine::Uses<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>> {
public:
    ENGINE_COMPONENT(Collectable)
    ENGINE_FIELDS(Collectable);

    static constexpr const char* COLLECTABLE_LAYER_NAME = "Collectable";

    // The item's rigid body: the field, else the one on the same object.
    engine::Rigidbody* GetRigidbody() const;
    bool CanPutInCart() const noexcept { return _canPutInCart; }
    bool IsBreakingGlass() const noexcept { return _isBreakingGlass; }
    // The editor's bullets count, read by the weapon pick-ups.
    int InitialBulletsCount() const noexcept { return _initialBulletsCount; }

    bool IsCreated() const final { return _isCreated; }
    bool IsWeapon() const final { return _isWeapon; }
    int BulletsCount() const final { return _bulletsCount; }
    void SetBulletsCount(int count) final { _bulletsCount = count; }
    // Marks the item as rebuilt from the inventory; the base ignores the count.
    void Init(int bulletsCount) override;
    void Delete() override {}
    std::string GetCollectableName() const final;
    InteractableObjectsBase::ObjectType GetCollectableObjectType() const final { return _objectType; }
    InteractableObjectsBase::InteractableObjectType GetCollectableType() const final {
        return _interactableObjectType;
    }
    void SetCollectableType(InteractableObjectsBase::InteractableObjectType type) final {
        _interactableObjectType = type;
    }
    engine::GameObject& GetSceneObject() final { return GetGameObject(); }
    std::function<void()>& CollectableConnected() final { return _connected; }
    std::function<void()>& CollectableReleased() final { return _released; }

    void Start() override;
    void OnDestroy() override;

private:
    void HandleConnected(engine::Rigidbody* body);
    void HandleReleased(engine::Rigidbody* body, bool byClick);

    InteractableObjectsBase::ObjectType _objectType = InteractableObjectsBase::ObjectType::Blank;
    InteractableObjectsBase::InteractableObjectType _interactableObjectType =
        InteractableObjectsBase::InteractableObjectType::DefaultCollectable;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _changeLayerOnDrag = false;
    std::vector<engine::Ref<engine::Transform>> _objectsToChangeLayer;
    bool _isWeapon = false;
    int _initialBulletsCount = 0;
    bool _canPutInCart = true;
    bool _isBreakingGlass = false;

    bool _isCreated = false;
    int _bulletsCount = 0;
    int _layerBeforeDrag = -1;
    std::function<void()> _connected;
    std::function<void()> _released;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
};

}  // namespace game::CollectableCreator
