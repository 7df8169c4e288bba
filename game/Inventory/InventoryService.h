#pragma once

#include "engine/core/TypeName.h"
#include "game/Inventory/IInventoryService.h"

namespace game::Inventory {

// Stand-in until collectables exist: the bag of seven empty slots that nothing fills; taking, deleting
// and releasing find nothing to act on; a kind is looked up by its name.
class InventoryService final : public IInventoryService, public IInventoryRepository {
    ENGINE_TYPE_NAME(InventoryService)

public:
    IInventoryRepository& Repository() override { return *this; }
    InventoryModel& GetInventoryModel() override { return _model; }
    engine::Event<const InventoryModel&>& OnModelChanged() override { return _modelChanged; }
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return _selectWeapon; }
    engine::Event<>& DeselectWeapon() override { return _deselectWeapon; }
    void ExecuteDeselectWeapon() override;
    void GetItemFromInventory(int slot) override;
    void DeleteItemFromInventory(int slot) override;
    void CreateCoal() override;
    void HandleItemReleased(const ViewStatus& status, bool releasedByClick) override;
    int TryFindIndexOfItem(const ICollectable& item) const override;

private:
    InventoryModel _model;
    engine::Event<const InventoryModel&> _modelChanged;
    engine::Event<InteractableObjectsBase::ObjectType> _selectWeapon;
    engine::Event<> _deselectWeapon;
};

}  // namespace game::Inventory
