/*
 * Keeps hold of one dragged item and turns the connector's grab and release events into picker
 * events. Take is the shared entry that fills the item, object, transform, finder and scale fields
 * together; RemovePickedItem clears the references again. A world grab arrives through
 * HandleConnected, an item from the bar through PickItemFromInventory, and a drag can end in
 * HandleReleased or, when the object burns, in HandleCoalCreated. Hiding the item also turns the
 * camera's item scroll off, so the paths that end a drag turn it on again.
 */
#include "game/World/Inventory/CollectableItemPicker.h"

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/InteractableObjectsBase/InteractableFinder.h"

namespace game::Inventory {

namespace {

// The event is taken by reference and raised after the wait, so the token, which Dispose ends
// through the lifetime, is there to keep the coroutine from reaching into a picker that is gone.
engine::Task<> RaiseAtEndOfFrame(engine::Event<>& event, engine::CancellationToken token) {
    co_await engine::EndOfFrame(token);
    event.Raise();
}

engine::Rigidbody* BodyOf(CollectableCreator::ICollectable& item) {
    if (auto* collectable = dynamic_cast<CollectableCreator::Collectable*>(&item)) {
        return collectable->GetRigidbody();
    }
    return item.GetSceneObject().GetComponent<engine::Rigidbody>();
}

}  // namespace

void CollectableItemPicker::Initialize() {
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connectedHandle = connector.BodyConnected().Add(this, &CollectableItemPicker::HandleConnected);
    _releasedHandle = connector.BodyReleased().Add(this, &CollectableItemPicker::HandleReleased);
    _coalHandle = Get<InteractableObjectsBase::IStateApplierService>()->CoalCreatedFromWorld().Add(
        this, &CollectableItemPicker::HandleCoalCreated);
}

void CollectableItemPicker::Dispose() {
    _lifetime.End();
    auto& connector = *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    connector.BodyConnected().Remove(_connectedHandle);
    connector.BodyReleased().Remove(_releasedHandle);
    Get<InteractableObjectsBase::IStateApplierService>()->CoalCreatedFromWorld().Remove(_coalHandle);
    if (_sizeTween.IsActive()) {
        _sizeTween.Kill(true);
    }
    EnableItemScroll();
}

bool CollectableItemPicker::HasItem() const {
    // A destroyed object leaves _current filled, so both are checked; _collectable may dangle by
    // then, which is why CurrentCollectable asks here first.
    return _current.has_value() && _object.Get() != nullptr;
}

ItemPickerData CollectableItemPicker::CurrentItem() const {
    // Without an item the result has a null Item and Amount 0, but its PlaceType is World, so the
    // place cannot tell whether something is held.
    return HasItem() ? *_current : ItemPickerData{};
}

CollectableCreator::ICollectable* CollectableItemPicker::CurrentCollectable() const {
    return HasItem() ? _collectable : nullptr;
}

void CollectableItemPicker::Take(CollectableCreator::ICollectable& item, int amount,
                                 ItemPickerPlaceType place) {
    _current = ItemPickerData{&item, amount, place};
    _collectable = &item;
    engine::GameObject& object = item.GetSceneObject();
    _object = &object;
    _transform = &object.GetTransform();
    _finder = object.GetComponent<InteractableObjectsBase::InteractableFinder>();
    // Read before PickItemFromInventory shrinks the object; taken later it would be the hidden
    // scale and the item could not grow back.
    _defaultScale = object.GetTransform().LossyScale();
}

void CollectableItemPicker::HandleConnected(engine::Rigidbody* body) {
    if (!body) {
        return;
    }
    auto* collectable = body->GetGameObject().GetComponent<CollectableCreator::Collectable>();
    if (!collectable) {
        return;
    }
    Take(*collectable, 1, ItemPickerPlaceType::World);
    _picked.Raise();
    _ignoreClick = false;
}

void CollectableItemPicker::PickItemFromInventory(CollectableCreator::ICollectable& item,
                                                  const InventoryItemData& data) {
    Take(item, data.Amount, ItemPickerPlaceType::Inventory);
    engine::GameObject& object = item.GetSceneObject();
    object.GetTransform().SetLocalScale(engine::Vector3(HIDDEN_SCALE, HIDDEN_SCALE, HIDDEN_SCALE));
    object.SetActive(true);
    Get<Cat::PropsInteraction::IRigidbodyConnectorService>()->SetJointedCustomizable(BodyOf(item));
    // Set after the connect call, since HandleConnected clears the flag; it makes HandleReleased
    // report false for this drag even if the connector saw a click.
    _ignoreClick = true;
    RaiseAtEndOfFrame(_picked, _lifetime.Token()).Forget();
}

void CollectableItemPicker::ThrowItemFromInventory(CollectableCreator::ICollectable& item,
                                                   const InventoryItemData& data) {
    Take(item, data.Amount, ItemPickerPlaceType::Inventory);
    engine::Transform& transform = item.GetSceneObject().GetTransform();
    engine::Vector3 position = transform.Position();
    if (engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
            Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get())) {
        position.x = camera->GetTransform().Position().x;
    }
    // Counts from the item's own height: y 1.5 becomes 3.5. Without a main camera x stays as it
    // was.
    position.y += THROW_HEIGHT;
    transform.SetPosition(position);
    item.GetSceneObject().SetActive(true);
}

void CollectableItemPicker::ChangeItemVisibility(bool visible) {
    engine::Transform* transform = _transform.Get();
    if (!transform) {
        return;
    }
    if (_sizeTween.IsActive()) {
        _sizeTween.Kill(true);
    }
    InteractableObjectsBase::InteractableFinder* finder = _finder.Get();
    if (visible) {
        _sizeTween = engine::Tweens::Scale(*transform, _defaultScale, SIZE_TWEEN_SECONDS)
                         .SetEase(engine::Ease::OutBack);
        if (finder) {
            finder->EnableFinder();
        }
        EnableItemScroll();
    } else {
        DisableItemScroll();
        _sizeTween = engine::Tweens::Scale(*transform, HIDDEN_SCALE, SIZE_TWEEN_SECONDS);
        if (finder) {
            finder->DisableFinder();
        }
    }
}

void CollectableItemPicker::RemovePickedItem(bool destroy) {
    ChangeItemVisibility(true);
    if (destroy) {
        if (engine::GameObject* object = _object.Get()) {
            engine::Object::Destroy(*object);
        }
        // ChangeItemVisibility has just started a grow tween on the object being destroyed; it
        // must not run on.
        if (_sizeTween.IsActive()) {
            _sizeTween.Kill(true);
        }
    }
    _transform = nullptr;
    _object = nullptr;
    _finder = nullptr;
    _current.reset();
    _collectable = nullptr;
    EnableItemScroll();
}

void CollectableItemPicker::HandleReleased(engine::Rigidbody* /*body*/, bool byClick) {
    ChangeItemVisibility(true);
    // Raised once the object is being shown again and before the flag is reset. A listener may
    // remove the item here, so nothing below relies on it.
    _released.Raise(byClick && !_ignoreClick);
    _ignoreClick = false;
    // Needed although ChangeItemVisibility does the same, because that returns early without a
    // transform.
    EnableItemScroll();
}

void CollectableItemPicker::HandleCoalCreated(engine::GameObject& burned) {
    // HasItem comes first: with no item _collectable may be null and would equal the missing
    // component of an unrelated object.
    if (!HasItem() || burned.GetComponent<CollectableCreator::ICollectable>() != _collectable) {
        return;
    }
    // Cleared before the event, so listeners already find HasItem false. The burned object itself
    // is not destroyed here.
    RemovePickedItem(false);
    _destroyed.Raise();
}

void CollectableItemPicker::EnableItemScroll() const {
    if (const auto& offset = Get<engine::Optional<CameraRelated::Services::IOffsetCameraService>>()) {
        offset->EnableItemScroll();
    }
}

void CollectableItemPicker::DisableItemScroll() const {
    if (const auto& offset = Get<engine::Optional<CameraRelated::Services::IOffsetCameraService>>()) {
        offset->DisableItemScroll();
    }
}

}  // namespace game::Inventory
