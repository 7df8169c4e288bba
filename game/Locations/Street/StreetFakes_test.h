#pragma once

// What the street's creatures are given in the game, as fakes: the firecracker explosions of weapon mode
// and the kinds the inventory holds. Included by tests and benchmarks only.

#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Data/IWeaponService.h"
#include "game/World/Inventory/IInventoryService.h"

namespace game::Locations::Street::Testing {

using InteractableObjectsBase::ObjectType;

// The firecracker explosions of weapon mode.
class FakeWeapons final : public Weapons::IWeaponService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return active.AsReadOnly();
    }
    engine::Event<engine::Vector3>& WeaponBlastAction() override { return blast; }

    engine::ReactiveProperty<bool> active{false};
    engine::Event<engine::Vector3> blast;
};

// An inventory that holds the kinds listed in `held`.
class FakeBag final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    using IInventoryRepository::CheckForExist;

    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<ObjectType>& SelectWeapon() override { return select; }
    engine::Event<>& DeselectWeapon() override { return deselect; }
    void ExecuteDeselectWeapon() override {}
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}
    std::pair<bool, std::vector<int>> CheckForExist(ObjectType kind) const override {
        for (ObjectType h : held) {
            if (h == kind) {
                return {true, {1}};
            }
        }
        return {false, {}};
    }

    std::vector<ObjectType> held;
    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<ObjectType> select;
    engine::Event<> deselect;
};

}  // namespace game::Locations::Street::Testing
