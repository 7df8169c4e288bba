#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/Inventory/IInventoryService.h"

namespace game::InteractableObjectsBase {
class StatableObject;
}

namespace game::Inventory {

// The saved bag ("INVENTORY_SAVES") and its rules. An id in a slot's IdSet stays registered in the
// restore service for good; taking an item out into the world restores its id, moves inside the bar
// keep every IdSet whole and restore nothing.
class InventoryRepository final
    : public IInventoryRepository,
      public engine::IInitializable,
      public engine::Uses<Core::Services::Saving::ISavingService, ObjectsRestore::IObjectsRestoreService,
                          InteractableObjectsBase::IPersistentStatesRepository,
                          Core::Services::AppSession::IAppSessionService> {
    ENGINE_TYPE_NAME(InventoryRepository)

public:
    static constexpr float CAUGHT_UP_STATE_SECONDS = 0.5f;

    // Loads the package (a fresh bag of seven empty slots when none is stored) and catches up the
    // temporary states over the time the game was closed.
    void Initialize() override;
    // A fresh empty bag replaces the saved one.
    void ClearModel();

    InventoryModel& GetInventoryModel() override { return *_model; }
    engine::Event<const InventoryModel&>& OnModelChanged() override { return _modelChanged; }
    bool CheckCollectPossibility(const CollectableCreator::ICollectable& item) const override;
    bool AddItem(const CollectableCreator::ICollectable& item, int count) override;
    bool AddItem(const CollectableCreator::ICollectable& item, int index, int count) override;
    bool AddItem(const InventoryItemData& data) override;
    bool AddItem(const InventoryItemData& data, int index) override;
    InventoryItemData GetItem(int index, int count, bool restore) override;
    InventoryItemData GetItem(const std::string& name, int count) override;
    InventoryItemData GetItem(const std::string& name, InteractableObjectsBase::StateType state,
                              int count) override;
    int FindIndexOfItem(const std::string& name, bool useState,
                        InteractableObjectsBase::StateType state) const override;
    std::pair<bool, std::vector<int>> CheckForExist(InteractableObjectsBase::ObjectType kind) const override;
    std::pair<bool, std::vector<int>> CheckForExist(const std::string& name) const override;
    bool HasEmptySlots() const override;
    bool TryMoveWeaponToInventory(std::shared_ptr<InventoryItem>& item) override;
    bool DecreaseWeaponBullets() override;
    void AddCoal(const CollectableCreator::CollectableStub& coal) override;

    // The whole slot out as it is (ids kept, nothing restored): for moves inside the bar.
    InventoryItemData TakeSlot(int index);
    // The dragged item (taken from `origin`, `amount` of it) goes into `target` with the rest of its old
    // stack; what `target` held goes to `origin`. Every id stays in a stack; none is restored. False, with
    // the slots as they were, when the item does not fit into `target`.
    bool Swap(const CollectableCreator::ICollectable& item, int amount, int target, int origin);
    // Puts an item taken out of `index` back (its id registered again), into that slot or wherever it
    // fits: for an item that could not be rebuilt.
    void PutBack(const InventoryItemData& taken, int index);
    // The slot of the same item (name, and state for statable items), else -1.
    int MatchingIndex(const CollectableCreator::ICollectable& item) const;

    // The state of a statable item's scene object; null for coal, plain items and stubs.
    static InteractableObjectsBase::StatableObject* StatableOf(const CollectableCreator::ICollectable& item);

private:
    InventoryItemData* Slot(int index);
    int FreeSlot() const;
    std::shared_ptr<InventoryItem> MakeItem(const CollectableCreator::ICollectable& item) const;
    bool SameItem(const InventoryItem& slotItem, const InventoryItem& other) const;
    void Register(const std::string& id) const;
    void Changed();
    void CatchUpStates();
    // Makes a loaded package fit the bag the game makes; what it changed is reported to the saving service.
    void Mend();
    // Merges `data` into the stack of the same item, else into a free slot (not the weapon slot); false
    // when there is neither.
    bool Place(const InventoryItemData& data);

    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::shared_ptr<InventoryModel>>> _package;
    std::shared_ptr<InventoryModel> _model = std::make_shared<InventoryModel>();
    engine::Event<const InventoryModel&> _modelChanged;
};

}  // namespace game::Inventory
