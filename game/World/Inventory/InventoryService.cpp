/*
 * Moves items between the world, the picker and the saved bag: the repository decides whether and
 * where an item fits, while this code handles scene objects, flights and events. An item going in
 * keeps its scene object until the repository has accepted it, and only then is that object
 * destroyed. An item coming out has no object any more, so Rebuild creates one from the slot's
 * data. Room is checked before a flight starts and again in StoreArrived when it ends, because the
 * bag can change in between.
 */
#include "game/World/Inventory/InventoryService.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"
#include "game/World/CollectableCreator/CollectableStub.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Inventory {

using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;

namespace {

// World height at which StoreArrived leaves an item that found no room.
constexpr float LEFT_ITEM_HEIGHT = 1.0f;

// Entry 0 is the object's own layer and entry i + 1 that of direct child i, so an object with two
// children gives three entries. Deeper descendants are not recorded.
std::vector<int> LayersOf(engine::GameObject& object) {
    std::vector<int> layers{object.Layer()};
    engine::Transform& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        layers.push_back(transform.GetChild(i).GetGameObject().Layer());
    }
    return layers;
}

void RestoreLayers(engine::GameObject& object, const std::vector<int>& layers) {
    if (layers.empty()) {
        return;
    }
    object.SetLayer(layers.front());
    engine::Transform& transform = object.GetTransform();
    // Children are matched by position. The second bound covers children added since the snapshot:
    // with three entries recorded, a third child (i = 2) fails 3 < 3 and keeps its layer.
    for (std::size_t i = 0; i < transform.ChildCount() && i + 1 < layers.size(); ++i) {
        transform.GetChild(i).GetGameObject().SetLayer(layers[i + 1]);
    }
}

// A stored object's saved pose goes with it: it is in the bag now.
void ControlDestroy(engine::GameObject& object) {
    for (auto* savable : object.GetComponents<InteractableObjectsBase::IControlDestroy>()) {
        savable->SetControlDestroy(true);
    }
}

}  // namespace

IInventoryRepository& InventoryService::Repository() {
    return *Get<InventoryRepository>();
}

// Falls back to 0 when there is no main camera, so callers can use the result without a check.
float InventoryService::CameraX() const {
    engine::Camera* camera = CameraRelated::Services::SceneCameras::Main(
        Get<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>().get());
    return camera ? camera->GetTransform().Position().x : 0.0f;
}

// Needs taken.Item to be set. The new object appears at the camera's x and the given y. On null
// the item has already been handed back to the repository, so a caller must simply stop and not
// return it a second time.
CollectableCreator::ICollectable* InventoryService::Rebuild(const InventoryItemData& taken, int slot,
                                                            float y) {
    CollectableCreator::CollectableFactoryArgs args;
    args.Name = taken.Item->Name;
    args.Type = taken.Item->Type;
    args.State = taken.Item->State;
    args.Effect = taken.Item->Effect;
    args.Id = taken.Item->Id;
    args.RemainingTime = taken.Item->RemainingStateTime;
    args.Duration = taken.Item->StateDuration;
    args.BulletsCount = taken.Amount;
    CollectableCreator::ICollectable* item =
        Get<CollectableCreator::CollectableItemCreator>()->Create(args, {CameraX(), y, 0});
    if (!item) {
        // Nothing to hand to the picker: the item stays in the bar.
        engine::Log::Warning("InventoryService: {0} cannot be rebuilt; it stays in the bar", args.Name);
        Get<InventoryRepository>()->PutBack(taken, slot);
    }
    return item;
}

void InventoryService::GetItemFromInventory(int slot) {
    // One unit leaves the slot and its id is restored, since the item goes back into the world. An
    // empty slot ends the call below.
    InventoryItemData taken = Get<InventoryRepository>()->GetItem(slot, 1, true);
    if (!taken.Item || taken.Amount <= 0) {
        return;
    }
    CollectableCreator::ICollectable* item = Rebuild(taken, slot, 0);
    if (!item) {
        return;
    }
    item->Init(taken.Amount);
    Get<ICollectableItemPicker>()->PickItemFromInventory(*item, taken);
}

// The returned data is dropped and no scene object is built, so the unit is gone from the bag, but
// its id is still restored. One call removes one unit, not the whole stack.
void InventoryService::DeleteItemFromInventory(int slot) {
    Get<InventoryRepository>()->GetItem(slot, 1, true);
}

void InventoryService::CreateCoal() {
    Get<InventoryRepository>()->AddCoal(
        CollectableCreator::CollectableStub(ObjectType::Coal, InteractableObjectType::Statable));
}

int InventoryService::TryFindIndexOfItem(const ICollectable& item) const {
    // A full collectable is matched by name and, for statable items, by state as well. Anything
    // else can only be matched by name.
    if (const auto* full = dynamic_cast<const CollectableCreator::ICollectable*>(&item)) {
        return Get<InventoryRepository>()->MatchingIndex(*full);
    }
    return Get<InventoryRepository>()->FindIndexOfItem(item.GetCollectableName(), false,
                                                       InteractableObjectsBase::StateType::Blank);
}

// True means the item was accepted, not that it is already in the bag: with animation it is stored
// when the flight ends, and may still find no room then. withPresenter has no effect without
// withAnimation.
bool InventoryService::TryAddItem(CollectableCreator::ICollectable& item, bool withAnimation,
                                  bool withPresenter) {
    if (!Get<InventoryRepository>()->CheckCollectPossibility(item)) {
        return false;
    }
    _itemAdded.Raise(item);
    engine::GameObject& object = item.GetSceneObject();
    // The flight callbacks hold this Ref rather than the reference, because the object may be
    // destroyed before they run; StoreArrived then gets null and does nothing.
    engine::Ref<engine::GameObject> ref(&object);
    if (!withAnimation) {
        StoreArrived(ref, 1, LayersOf(object));
        return true;
    }
    auto& movement = *Get<CameraRelated::Services::ICollectableObjectMovementService>();
    if (withPresenter) {
        const std::string name = item.GetCollectableName();
        // The name and the layers are copied before the flight starts: the name so that the screen
        // does not depend on the object still existing, the layers so that they can be put back if
        // the item does not fit.
        movement.MoveToCamera(object.GetTransform(), [this, ref, name, layers = LayersOf(object)] {
            // Without a navigator only the rewards screen is skipped; the item is stored all the
            // same.
            if (const auto& navigator = Get<engine::Optional<
                    engine::Id<Navigation::Stack::StackNavigator, "RootHorizontalStackNavigator">>>()) {
                navigator->Push<UI::Root::Screens::RewardsScreen>(UI::Root::Screens::RewardsScreen::Bind(
                    {UI::Root::Screens::RewardParams(UI::Root::Screens::RewardType::Trash, 1, name, false)}));
            }
            StoreArrived(ref, 1, layers);
        });
    } else {
        movement.MoveToInventory(object.GetTransform(),
                                 [this, ref, layers = LayersOf(object)] { StoreArrived(ref, 1, layers); });
    }
    return true;
}

// Last step of every route that stores a world object, with or without a flight. The object is
// destroyed only if the repository takes the item.
void InventoryService::StoreArrived(const engine::Ref<engine::GameObject>& ref, int amount,
                                    std::vector<int> layers) {
    engine::GameObject* object = ref.Get();
    if (!object) {
        return;
    }
    CollectableCreator::ICollectable* item = object->GetComponent<CollectableCreator::ICollectable>();
    if (!item) {
        return;
    }
    if (item->IsWeapon()) {
        _selectWeapon.Raise(item->GetCollectableObjectType());
    }
    if (!Get<InventoryRepository>()->AddItem(*item, amount)) {
        // The last free slot went to another item on its way: this one stays in the world.
        engine::Log::Warning("InventoryService: no room for {0}; it is left in the world",
                             item->GetCollectableName());
        // Undoes the flight: the layers come back, the item is placed in view of the camera and
        // its motion is cleared so that it starts from rest. With the camera at x = 12.5 it lands
        // at (12.5, 1, 0).
        RestoreLayers(*object, layers);
        object->GetTransform().SetPosition({CameraX(), LEFT_ITEM_HEIGHT, 0});
        if (auto* body = object->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(engine::Vector3::zero);
            body->SetAngularVelocity(engine::Vector3::zero);
        }
        return;
    }
    // Must come before Destroy, while the components that take the flag are still there.
    ControlDestroy(*object);
    engine::Object::Destroy(*object);
}

void InventoryService::StoreWithFlight(int amount) {
    auto& picker = *Get<ICollectableItemPicker>();
    CollectableCreator::ICollectable* item = picker.CurrentCollectable();
    if (!item || !Get<InventoryRepository>()->CheckCollectPossibility(*item)) {
        picker.RemovePickedItem(false);
        return;
    }
    // The picker lets go before the flight takes over the transform. The item is used afterwards,
    // so passing false has to leave its scene object alive.
    picker.RemovePickedItem(false);
    _itemAdded.Raise(*item);
    engine::GameObject& object = item->GetSceneObject();
    Get<CameraRelated::Services::ICollectableObjectMovementService>()->MoveToInventory(
        object.GetTransform(), [this, ref = engine::Ref<engine::GameObject>(&object), amount,
                                layers = LayersOf(object)] { StoreArrived(ref, amount, layers); });
}

// Needs a picked item with a collectable; HandleItemReleased checks both. On refusal the item is
// released from the picker and its object is kept.
void InventoryService::Insert(int index) {
    auto& picker = *Get<ICollectableItemPicker>();
    const ItemPickerData current = picker.CurrentItem();
    CollectableCreator::ICollectable& item = *picker.CurrentCollectable();
    auto& repository = *Get<InventoryRepository>();
    // Slot 0 is the weapon slot and takes nothing else.
    if (index == 0 && !item.IsWeapon()) {
        picker.RemovePickedItem(false);
        return;
    }
    const int matching = repository.MatchingIndex(item);
    // A stack of the same item wins over the chosen slot: dropped on 5 with a match in 2, the item
    // goes to 2. Likewise a weapon dropped on 0 with a match in 3 goes to 3, and no selection is
    // raised.
    const int target = matching >= 0 ? matching : index;
    if (!repository.AddItem(item, target, current.Amount)) {
        picker.RemovePickedItem(false);
        return;
    }
    if (target == 0 && item.IsWeapon()) {
        _selectWeapon.Raise(item.GetCollectableObjectType());
    }
    ControlDestroy(item.GetSceneObject());
    picker.RemovePickedItem(true);
}

// Unlike Insert, this looks for no matching stack: the item goes to the target slot itself and
// what was there moves to origin. A refusal leaves the slots unchanged.
void InventoryService::Swap(int target, int origin) {
    auto& picker = *Get<ICollectableItemPicker>();
    const ItemPickerData current = picker.CurrentItem();
    CollectableCreator::ICollectable& item = *picker.CurrentCollectable();
    auto& repository = *Get<InventoryRepository>();
    if (target == 0 && !item.IsWeapon()) {
        picker.RemovePickedItem(false);
        return;
    }
    if (!repository.Swap(item, current.Amount, target, origin)) {
        picker.RemovePickedItem(false);
        return;
    }
    if (target == 0 && item.IsWeapon()) {
        _selectWeapon.Raise(item.GetCollectableObjectType());
    }
    ControlDestroy(item.GetSceneObject());
    picker.RemovePickedItem(true);
}

// Outside the bar, a click sends the item flying into the bag and any other release just lets it
// go. Over the bar, a negative IndexOfSelected means no slot is chosen: an item from the bar then
// returns to its last used slot, and one from the world flies in.
void InventoryService::HandleItemReleased(const ViewStatus& status, bool releasedByClick) {
    auto& picker = *Get<ICollectableItemPicker>();
    if (!picker.HasItem() || !picker.CurrentCollectable()) {
        return;
    }
    const ItemPickerData current = picker.CurrentItem();
    if (!status.IsFocused) {
        if (releasedByClick) {
            StoreWithFlight(current.Amount);
        } else {
            picker.RemovePickedItem(false);
        }
        return;
    }
    if (current.PlaceType == ItemPickerPlaceType::Inventory) {
        if (status.IndexOfSelected >= 0) {
            Swap(status.IndexOfSelected, status.IndexOfLastUsed);
        } else {
            Insert(status.IndexOfLastUsed);
        }
        return;
    }
    if (status.IndexOfSelected >= 0) {
        Insert(status.IndexOfSelected);
    } else {
        StoreWithFlight(current.Amount);
    }
}

void InventoryService::ExecuteDeselectWeapon() {
    auto& repository = *Get<InventoryRepository>();
    std::shared_ptr<InventoryItem> weapon;
    // The repository fills weapon through the reference. False with a weapon set means it had
    // nowhere to go; false without one means there is nothing to drop.
    if (!repository.TryMoveWeaponToInventory(weapon) && weapon && weapon->IsWeapon) {
        // The bag is full: the weapon falls into the world.
        InventoryItemData taken = repository.GetItem(0, 1, true);
        if (taken.Item) {
            if (CollectableCreator::ICollectable* item = Rebuild(taken, 0, 0)) {
                item->Init(taken.Amount);
                Get<ICollectableItemPicker>()->ThrowItemFromInventory(*item, taken);
            }
        }
    }
    _deselectWeapon.Raise();
}

void InventoryService::ExecuteDecreaseWeaponBullets() {
    // On false the weapon leaves slot 0 as in any deselection: into another slot if one is free,
    // otherwise into the world.
    if (!Get<InventoryRepository>()->DecreaseWeaponBullets()) {
        ExecuteDeselectWeapon();
    }
}

}  // namespace game::Inventory
