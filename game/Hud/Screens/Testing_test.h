/*
 * Stands in for the services that the screens talk to, so a test can set their state and read back
 * what was asked of them. State lives in public members: the test writes it directly or through
 * small helpers such as Set, Pick and Put, and the code under test reads it through the interface
 * methods. Requests flow the other way, into counters and vectors that the test inspects
 * afterwards. Most requests are only recorded and change no other state, so a test that needs the
 * follow-up must set the value or raise the event itself.
 */
#pragma once

// Doubles and a bare scene for the screens' tests: needs with settable levels, a location service that
// records its loads, a camera that counts its steps, a bag and an item picker the tests fill and drive,
// and views made from small templates.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/Properties/EnergyProperty.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Care/Properties/SatietyProperty.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/IInventoryService.h"

namespace game::Screens::Testing {

// Keeps one shared property object per need. GetPropertyByType hands out that same object, so a
// pointer fetched before a call to Set sees the new level. Modifiers are ignored: adding or
// applying them leaves the levels as they were.
class FakeProperties final : public Properties::IPropertiesService {
public:
    FakeProperties() {
        // Each need starts at 0.5, so a test can move it either way from the start.
        needs[Properties::PropertyType::Mood] = std::make_shared<Properties::MoodProperty>(0.5f);
        needs[Properties::PropertyType::Satiety] = std::make_shared<Properties::SatietyProperty>(0.5f);
        needs[Properties::PropertyType::Energy] = std::make_shared<Properties::EnergyProperty>(0.5f);
    }
    void ApplyPropertiesModifications(const std::vector<Properties::PropertyModificationData>&,
                                      float) override {}
    std::shared_ptr<Properties::IProperty> GetPropertyByType(Properties::PropertyType type) override {
        auto found = needs.find(type);
        // A type that is not in the map gives null instead of adding an entry, which is why find
        // is used and not operator[].
        return found == needs.end() ? nullptr : found->second;
    }
    std::shared_ptr<engine::Sprite> GetPropertySprite(Properties::PropertyType) override { return nullptr; }
    engine::Color GetPropertyColor(Properties::PropertyType) override { return colour; }
    bool RemovePropertyModifier(const std::shared_ptr<Properties::IPropertyModifier>&) override {
        return false;
    }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>&) override {
        return {};
    }
    // The type must be present in needs: at throws std::out_of_range for a missing one, so a test
    // that erases a need cannot set it afterwards.
    void Set(Properties::PropertyType type, float level) { needs.at(type)->SetLevel(level); }

    std::map<Properties::PropertyType, std::shared_ptr<Properties::IProperty>> needs;
    engine::Color colour{0.2f, 0.4f, 0.9f, 1};

protected:
    void AddPropertyModifier(std::shared_ptr<Properties::IPropertyModifier>) override {}
    bool TryGetPropertyTime(std::type_index, bool, engine::DateTime&) override { return false; }
};

// Location state that moves only when the test moves it. A load request leaves location as it is
// and raises neither loadingStarted nor loaded.
class FakeLocations final : public GameLocations::ILocationService {
public:
    const engine::IReadOnlyReactiveProperty<GameLocations::LocationType>& CurrentLocation() const override {
        return location.AsReadOnly();
    }
    engine::Event<GameLocations::LocationLoadingPlace>& LocationLoaded() override { return loaded; }
    GameLocations::LocationObjectsProvider* CurrentObjectsProvider() const override { return nullptr; }
    GameLocations::LocationType PreviousLocation() const override {
        return GameLocations::LocationType::NONE;
    }
    bool CanBeChanged() const override { return canBeChanged; }
    void SetCanBeChanged(bool value) override { canBeChanged = value; }
    const GameLocations::ConnectorBorderData& BorderData() const override { return borders; }
    // Appends one entry to each of three parallel vectors, so index i in loads, places and
    // curtains describes the same call. The task returned is already complete, so a caller
    // awaiting it need not wait for a real load. canBeChanged is not consulted here: a request
    // made while it is false is still recorded.
    engine::Task<void> LoadLocation(GameLocations::LocationType target,
                                    GameLocations::LocationLoadingPlace place, bool curtain) override {
        loads.push_back(target);
        places.push_back(place);
        curtains.push_back(curtain);
        return engine::Task<void>::Completed();
    }
    engine::Event<GameLocations::LocationSwitchData>& LocationLoadingStarted() override {
        return loadingStarted;
    }
    engine::Transform* GetLocationTransform() const override { return nullptr; }
    engine::Event<GameLocations::LocationSwitchData> loadingStarted;

    engine::ReactiveProperty<GameLocations::LocationType> location{GameLocations::LocationType::STREET};
    engine::Event<GameLocations::LocationLoadingPlace> loaded;
    bool canBeChanged = true;
    GameLocations::ConnectorBorderData borders{};
    std::vector<GameLocations::LocationType> loads;
    std::vector<GameLocations::LocationLoadingPlace> places;
    std::vector<bool> curtains;
};

class FakeCamera final : public CameraRelated::Services::IOffsetCameraService {
public:
    void Connect(engine::Transform&) override {}
    void Disconnect() override {}
    void EnableItemScroll() override {}
    void DisableItemScroll() override {}
    // Keeps the direction of each call in order: Translate(1) and then Translate(-1) leave steps
    // as {1, -1}.
    void Translate(int direction) override { steps.push_back(direction); }
    void ResetPosition() override {}
    engine::Vector3 GetCurrentDefaultPosition() const override { return {}; }

    std::vector<int> steps;
};

// Flights that arrive at once; the flights to the camera are counted.
class FakeMovement final : public CameraRelated::Services::ICollectableObjectMovementService {
public:
    void SetCustomizationButtonTransform(engine::Transform& button) override {
        // Stores only the address, without ownership, so the button must outlive any use of this
        // pointer.
        customizationButton = &button;
    }
    const InventoryFlyTarget& GetInventoryFlyTarget() const override { return target; }
    void SetInventoryFlyTarget(InventoryFlyTarget value) override { target = std::move(value); }
    void MoveToInventory(engine::Transform&, std::function<void()> callback) override {
        // The callback runs before this method returns, so callers see its effects at once. An
        // empty std::function is skipped, since calling one would throw.
        if (callback) {
            callback();
        }
    }
    void MoveToCustomizationButton(engine::Transform&, std::function<void()> callback) override {
        if (callback) {
            callback();
        }
    }
    void MoveToCamera(engine::Transform&, std::function<void()> callback) override {
        // Counted before the callback runs, so a callback that reads toCamera already sees its own
        // flight included.
        ++toCamera;
        if (callback) {
            callback();
        }
    }

    engine::Transform* customizationButton = nullptr;
    int toCamera = 0;
    InventoryFlyTarget target;
};

class FakeCatInteraction final : public CatInteractionService::ICatInteractionService {
public:
    engine::Event<>& CatInteracted() override { return interacted; }
    // Finishes without using the factory or the arguments and without raising interacted; a test
    // raises that event itself.
    engine::Task<> InteractAsync(Factory, CatInteractionService::InteractionArguments) override { co_return; }
    void CancelInteraction() override {}
    engine::Event<> interacted;
};

class FakeCollectable final : public Inventory::ICollectable {
public:
    explicit FakeCollectable(std::string name) : name(std::move(name)) {}
    std::string GetCollectableName() const override { return name; }
    std::string name;
};

// Holds the item the test gives it and raises the picker's events on demand.
class FakePicker final : public Inventory::ICollectableItemPicker {
public:
    bool HasItem() const override { return item != nullptr; }
    // The item pointer is borrowed from the shared item and the amount is fixed at 1. It stays
    // valid while item holds the object, so it should not be kept past Release or the next Pick.
    Inventory::ItemPickerData CurrentItem() const override { return {item.get(), 1, place}; }
    void ChangeItemVisibility(bool visible) override { visibility.push_back(visible); }
    engine::Event<>& OnItemPicked() override { return picked; }
    engine::Event<bool>& OnItemReleased() override { return released; }
    engine::Event<>& OnItemDestroyInWorld() override { return destroyed; }

    void Pick(const std::string& name,
              Inventory::ItemPickerPlaceType from = Inventory::ItemPickerPlaceType::World) {
        // Item and place are set before the event, so a handler of picked finds HasItem true and
        // CurrentItem filled in.
        item = std::make_shared<FakeCollectable>(name);
        place = from;
        picked();
    }
    void Release(bool byClick) {
        // Raised while the item is still held, so handlers can read CurrentItem; only afterwards
        // does HasItem turn false. Swapping the two lines would give handlers a null item.
        released(byClick);
        item.reset();
    }

    std::shared_ptr<FakeCollectable> item;
    Inventory::ItemPickerPlaceType place = Inventory::ItemPickerPlaceType::World;
    std::vector<bool> visibility;
    engine::Event<> picked;
    engine::Event<bool> released;
    engine::Event<> destroyed;
};

// A bag of the given slots whose kinds the test sets; it records what the bar asks of it.
class FakeInventory final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    // The slot count is fixed here and must not be negative, as the cast would turn it into a huge
    // size. With 3 slots the valid indexes are 0 to 2.
    explicit FakeInventory(int slots) { model.Collectables.resize(static_cast<std::size_t>(slots)); }
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return select; }
    engine::Event<>& DeselectWeapon() override { return deselect; }
    void ExecuteDeselectWeapon() override { ++deselects; }
    void GetItemFromInventory(int slot) override { taken.push_back(slot); }
    void DeleteItemFromInventory(int slot) override { deleted.push_back(slot); }
    void CreateCoal() override { ++coals; }
    void HandleItemReleased(const Inventory::ViewStatus& status, bool byClick) override {
        // releases and clicks grow together, so the same index in both belongs to one release.
        releases.push_back(status);
        clicks.push_back(byClick);
    }
    int TryFindIndexOfItem(const Inventory::ICollectable& item) const override {
        for (std::size_t slot = 0; slot < model.Collectables.size(); ++slot) {
            const auto& data = model.Collectables[slot];
            // Empty slots are skipped before the name is read. The first match wins: with "fish"
            // in slots 1 and 2 the result is 1, and a name found nowhere gives -1.
            if (data.Item && data.Item->Name == item.GetCollectableName()) {
                return static_cast<int>(slot);
            }
        }
        return -1;
    }
    // Replaces whatever the slot held with a new item. The slot must lie within the size given to
    // the constructor, because the index is not checked.
    void Put(int slot, const std::string& name, int amount) {
        auto& data = model.Collectables[static_cast<std::size_t>(slot)];
        data.Item = std::make_shared<Inventory::InventoryItem>();
        data.Item->Name = name;
        // Only slot 0 counts as the weapon slot, so Put(0, ...) makes a weapon and Put(1, ...)
        // does not.
        data.Item->IsWeapon = slot == 0;
        data.Amount = amount;
        // Raised last, so listeners receive the model with name, weapon flag and amount already in
        // place.
        changed(model);
    }

    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<InteractableObjectsBase::ObjectType> select;
    engine::Event<> deselect;
    int deselects = 0, coals = 0;
    std::vector<int> taken, deleted;
    std::vector<Inventory::ViewStatus> releases;
    std::vector<bool> clicks;
};

}  // namespace game::Screens::Testing
