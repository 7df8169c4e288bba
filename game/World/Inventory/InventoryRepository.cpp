/*
 * Holds the bag in memory and in the save package as one shared model, so edits made in place are
 * what gets saved. Initialize loads it, repairs it, shortens timed states by the time away and
 * announces it; the other methods then work on slots found by name, state or index. Slot 0 takes
 * weapons, whose Amount is the bullets left, and the search for a free slot starts at 1. Changes
 * are reported through Changed, which the helpers Mend, Place and CatchUpStates leave to their
 * callers.
 */
#include "game/World/Inventory/InventoryRepository.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <unordered_set>

#include <tsl/ordered_map.h>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/World/CollectableCreator/CollectableStub.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Inventory {

using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

void InventoryItem::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Name));
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(State));
    v(ENGINE_FIELD(Effect));
    v(ENGINE_FIELD(RemainingStateTime));
    v(ENGINE_FIELD(StateDuration));
    v(ENGINE_FIELD(Id));
    v(ENGINE_FIELD(BulletsCount));
    v(ENGINE_FIELD(IsWeapon));
}

void InventoryItemData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Item));
    v(ENGINE_FIELD(Amount));
    v(ENGINE_FIELD(IdSet));
}

void InventoryModel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Collectables));
    v(ENGINE_FIELD(MaxCapacity));
}

namespace {

const std::string& IdOf(const StatableObject* statable) {
    static const std::string none;
    return statable ? statable->Id() : none;
}

void AppendIds(std::vector<std::string>& to, const std::vector<std::string>& ids) {
    to.insert(to.end(), ids.begin(), ids.end());
}

// A stack's new amount; it stops at the largest int instead of wrapping.
int SaturatedSum(int amount, int more) {
    int sum = 0;
    if (__builtin_add_overflow(amount, more, &sum)) {
        // Overflow needs both numbers to have the same sign, so the sign of more tells the end to
        // stop at: 2147483600 + 100 gives 2147483647.
        return more < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    }
    return sum;
}

}  // namespace

// Null means no state to compare or save. Coal gets null even when its type is Statable, so
// MakeItem leaves its state Blank and its id empty.
StatableObject* InventoryRepository::StatableOf(const CollectableCreator::ICollectable& item) {
    if (item.GetCollectableType() != InteractableObjectType::Statable ||
        item.GetCollectableObjectType() == ObjectType::Coal) {
        return nullptr;
    }
    try {
        return const_cast<CollectableCreator::ICollectable&>(item)
            .GetSceneObject()
            .GetComponent<StatableObject>();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

void InventoryRepository::Initialize() {
    _package = Get<Core::Services::Saving::ISavingService>()->GetPackage<std::shared_ptr<InventoryModel>>(
        InventoryModel::INVENTORY_SAVES_KEY, nullptr);
    if (!_package->Item()) {
        _package->SetItem(std::make_shared<InventoryModel>());
    }
    // Shared with the package: a change to a slot needs no write back, but replacing the model
    // does, as in ClearModel.
    _model = _package->Item();
    // Repair comes before anything that reads slots: other methods call front() unchecked, which
    // needs at least one slot.
    Mend();
    CatchUpStates();
    Changed();
}

void InventoryRepository::Mend() {
    // A damaged package keeps what it can: the bag gets the size the game gives it, an id held twice
    // stays in its first stack only, slots beyond the size are moved into free ones, missing slots are
    // added and slots without an item or an amount are emptied.
    // Each kind of damage once, with how often it was found.
    tsl::ordered_map<std::string, int> problems;
    const auto found = [&problems](const std::string& problem) { ++problems[problem]; };
    if (_model->MaxCapacity != InventoryModel::DefaultCapacity) {
        found("a bag of " + std::to_string(_model->MaxCapacity) + " slots");
        _model->MaxCapacity = InventoryModel::DefaultCapacity;
    }
    std::unordered_set<std::string> seen;
    std::size_t duplicates = 0;
    for (InventoryItemData& data : _model->Collectables) {
        const std::size_t before = data.IdSet.size();
        // insert reports false for an id met before, in this slot or an earlier one. Slots run
        // from 0 up, so the first holder keeps the id.
        std::erase_if(data.IdSet, [&seen](const std::string& id) { return !seen.insert(id).second; });
        const std::size_t removed = before - data.IdSet.size();
        if (removed > 0) {
            duplicates += removed;
            // Amount shrinks with the ids: 5 with 2 removed leaves 3, and 1 with 2 removed gives
            // 0, which the next loop turns into an empty slot. The max keeps a negative amount
            // from becoming a huge unsigned number.
            data.Amount = static_cast<std::size_t>(std::max(data.Amount, 0)) > removed
                              ? data.Amount - static_cast<int>(removed)
                              : 0;
        }
    }
    if (duplicates > 0) {
        found(std::to_string(duplicates) + " ids held twice");
    }
    for (InventoryItemData& data : _model->Collectables) {
        // The tests differ when one half of the pair is there without the other, as with an item
        // whose amount fell to 0 above.
        if ((data.Item == nullptr) != (data.Amount <= 0)) {
            found(std::string("a slot without ") + (data.Item ? "an amount" : "an item"));
            data = InventoryItemData{};
        } else if (data.Item && data.Item->BulletsCount < 0) {
            found(std::to_string(data.Item->BulletsCount) + " bullets");
            data.Item->BulletsCount = data.Item->IsWeapon ? data.Amount : 0;
        }
    }
    const std::size_t capacity = static_cast<std::size_t>(_model->MaxCapacity);
    if (_model->Collectables.size() > capacity) {
        std::vector<InventoryItemData> extra(std::make_move_iterator(_model->Collectables.begin() + capacity),
                                             std::make_move_iterator(_model->Collectables.end()));
        // Cut to size before placing, so that Place sees the slots that stay. With 9 saved slots
        // and a size of 7, two are tried: first on a matching stack, then in a free slot.
        _model->Collectables.resize(capacity);
        std::size_t lost = 0;
        for (InventoryItemData& data : extra) {
            if (data.Item && !Place(data)) {
                ++lost;
            }
        }
        found(std::to_string(capacity + extra.size()) + " slots" +
              (lost > 0 ? ", " + std::to_string(lost) + " of their items found no place" : ""));
    } else if (_model->Collectables.size() < capacity) {
        found(std::to_string(_model->Collectables.size()) + " slots");
        _model->Collectables.resize(capacity);
    }
    if (!problems.empty()) {
        std::string text;
        for (const auto& [problem, count] : problems) {
            // The ordered map keeps the order of discovery, so a report can read: holds a bag of 9
            // slots, 2 x a slot without an item; mended.
            text += (text.empty() ? "" : ", ") + (count > 1 ? std::to_string(count) + " x " : "") + problem;
        }
        Get<Core::Services::Saving::ISavingService>()->ReportDamaged(InventoryModel::INVENTORY_SAVES_KEY,
                                                                     "holds " + text + "; mended");
    }
}

// Adds data to a matching stack or the first free slot without raising Changed. data.Item must not
// be null. The stack search includes slot 0, the search for a free one does not.
bool InventoryRepository::Place(const InventoryItemData& data) {
    for (std::size_t i = 0; i < _model->Collectables.size(); ++i) {
        InventoryItemData& slot = _model->Collectables[i];
        if (slot.Amount != 0 && slot.Item && SameItem(*slot.Item, *data.Item)) {
            slot.Amount = SaturatedSum(slot.Amount, data.Amount);
            AppendIds(slot.IdSet, data.IdSet);
            return true;
        }
    }
    const int free = FreeSlot();
    if (free < 0) {
        return false;
    }
    *Slot(free) = data;
    return true;
}

void InventoryRepository::CatchUpStates() {
    // A clock set back would make the time away negative and lengthen the states, hence the floor
    // at 0.
    const double offline =
        std::max(0.0, (engine::DateTime::UtcNow() -
                       Get<Core::Services::AppSession::IAppSessionService>()->GetLastSessionQuitTime())
                          .TotalSeconds());
    const auto& states = *Get<InteractableObjectsBase::IPersistentStatesRepository>();
    for (InventoryItemData& data : _model->Collectables) {
        if (!data.Item || data.Item->State == StateType::Blank) {
            continue;
        }
        const InteractableObjectsBase::StateSettings* settings =
            states.GetStateSettingsByType(data.Item->State);
        if (!settings || !settings->IsTemporaryEffect) {
            continue;
        }
        // With 120 seconds left and 100 away, 20 remain; with 300 away the item gets
        // CAUGHT_UP_STATE_SECONDS and keeps its state, which is not changed here. Doubles keep
        // long absences exact, where a float loses single seconds above 16777216.
        const double left = static_cast<double>(data.Item->RemainingStateTime) - offline;
        data.Item->RemainingStateTime = left <= 0 ? CAUGHT_UP_STATE_SECONDS : static_cast<float>(left);
    }
}

void InventoryRepository::ClearModel() {
    _model = std::make_shared<InventoryModel>();
    if (_package) {
        _package->SetItem(_model);
    }
    Changed();
}

// Call it when the slots are consistent, as listeners get the live model. In the log an empty slot
// is a dash and three of an item A are Ax3.
void InventoryRepository::Changed() {
    std::string slots;
    for (const InventoryItemData& data : _model->Collectables) {
        slots += data.Item ? " " + data.Item->Name + "x" + std::to_string(data.Amount) : " -";
    }
    engine::Log::Info("Inventory:" + slots);
    _modelChanged.Raise(*_model);
}

// The pointer leads into the vector, so it does not outlive a resize or ClearModel.
InventoryItemData* InventoryRepository::Slot(int index) {
    if (index < 0 || index >= static_cast<int>(_model->Collectables.size())) {
        return nullptr;
    }
    return &_model->Collectables[static_cast<std::size_t>(index)];
}

int InventoryRepository::FreeSlot() const {
    for (std::size_t i = 1; i < _model->Collectables.size(); ++i) {
        if (_model->Collectables[i].Amount == 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool InventoryRepository::HasEmptySlots() const {
    return FreeSlot() >= 0;
}

void InventoryRepository::Register(const std::string& id) const {
    if (!id.empty()) {
        Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(id);
    }
}

std::pair<bool, std::vector<int>> InventoryRepository::CheckForExist(const std::string& name) const {
    std::vector<int> indices;
    for (std::size_t i = 0; i < _model->Collectables.size(); ++i) {
        const InventoryItemData& data = _model->Collectables[i];
        if (data.Amount != 0 && data.Item && data.Item->Name == name) {
            indices.push_back(static_cast<int>(i));
        }
    }
    return {!indices.empty(), std::move(indices)};
}

std::pair<bool, std::vector<int>> InventoryRepository::CheckForExist(ObjectType kind) const {
    return CheckForExist(engine::EnumToString(kind));
}

int InventoryRepository::FindIndexOfItem(const std::string& name, bool useState, StateType state) const {
    const auto [exists, indices] = CheckForExist(name);
    if (!exists) {
        return -1;
    }
    if (!useState) {
        return indices.front();
    }
    // One name can fill several slots in different states: with a Blank stack in 2 and a Burning
    // one in 5, a search for Burning passes 2 and returns 5. Item needs no null test, as
    // CheckForExist lists slots that have one.
    for (int index : indices) {
        if (_model->Collectables[static_cast<std::size_t>(index)].Item->State == state) {
            return index;
        }
    }
    return -1;
}

int InventoryRepository::MatchingIndex(const CollectableCreator::ICollectable& item) const {
    if (item.GetCollectableType() == InteractableObjectType::Statable) {
        const StatableObject* statable = StatableOf(item);
        return FindIndexOfItem(item.GetCollectableName(), true,
                               statable ? statable->CurrentState() : StateType::Blank);
    }
    return FindIndexOfItem(item.GetCollectableName(), false, StateType::Blank);
}

bool InventoryRepository::CheckCollectPossibility(const CollectableCreator::ICollectable& item) const {
    return MatchingIndex(item) >= 0 || HasEmptySlots();
}

std::shared_ptr<InventoryItem> InventoryRepository::MakeItem(
    const CollectableCreator::ICollectable& item) const {
    auto record = std::make_shared<InventoryItem>();
    record->Name = item.GetCollectableName();
    record->Type = item.GetCollectableType();
    record->IsWeapon = item.IsWeapon();
    record->BulletsCount = item.BulletsCount();
    if (const StatableObject* statable = StatableOf(item)) {
        record->State = statable->CurrentState();
        const InteractableObjectsBase::StateSettings* settings =
            Get<InteractableObjectsBase::IPersistentStatesRepository>()->GetStateSettingsByType(
                record->State);
        record->StateDuration = settings ? settings->Duration : 0;
        // A state of 30 seconds that has run for 12 is stored with 18 left, the number
        // CatchUpStates later lowers.
        record->RemainingStateTime = record->StateDuration - statable->StatePassedTime();
        record->Effect = statable->CurrentEffect();
        record->Id = statable->Id();
    }
    return record;
}

// The type of other decides whether states count, so the order of the arguments matters.
bool InventoryRepository::SameItem(const InventoryItem& slotItem, const InventoryItem& other) const {
    return slotItem.Name == other.Name &&
           (other.Type != InteractableObjectType::Statable || slotItem.State == other.State);
}

bool InventoryRepository::AddItem(const CollectableCreator::ICollectable& item, int count) {
    const std::string& id = IdOf(StatableOf(item));
    if (item.IsWeapon()) {
        InventoryItemData& weapon = _model->Collectables.front();
        // Replaces whatever slot 0 holds and ignores count; a weapon worth keeping has to be moved
        // away first, as TryMoveWeaponToInventory does.
        weapon = InventoryItemData{MakeItem(item), item.BulletsCount(), {}};
        if (!id.empty()) {
            weapon.IdSet.push_back(id);
        }
        Register(id);
        Changed();
        return true;
    }
    const int matching = MatchingIndex(item);
    const StatableObject* statable = StatableOf(item);
    // A stack has one RemainingStateTime for all its items. A burning item with 18 seconds joined
    // to a stack with 5 would take over the 5, so here it gets a slot of its own.
    if (matching < 0 || (statable && statable->CurrentState() == StateType::Burning)) {
        const int free = FreeSlot();
        if (free < 0) {
            return false;
        }
        InventoryItemData& slot = *Slot(free);
        slot = InventoryItemData{MakeItem(item), count, {}};
        if (!id.empty()) {
            slot.IdSet.push_back(id);
        }
    } else {
        InventoryItemData& slot = *Slot(matching);
        slot.Amount = SaturatedSum(slot.Amount, count);
        if (!id.empty()) {
            slot.IdSet.push_back(id);
        }
    }
    Register(id);
    Changed();
    return true;
}

bool InventoryRepository::AddItem(const CollectableCreator::ICollectable& item, int index, int count) {
    InventoryItemData* slot = Slot(index);
    if (!slot || (index == 0 && !item.IsWeapon())) {
        return false;
    }
    const StatableObject* statable = StatableOf(item);
    const std::string& id = IdOf(statable);
    if (slot->Amount != 0 && slot->Item) {
        if (slot->Item->Name != item.GetCollectableName()) {
            return false;
        }
        if (item.GetCollectableType() == InteractableObjectType::Statable &&
            slot->Item->State != (statable ? statable->CurrentState() : StateType::Blank)) {
            return false;
        }
        // The record takes the newest id, while IdSet keeps them all in order of arrival.
        if (statable) {
            slot->Item->Id = id;
        }
        slot->Amount = SaturatedSum(slot->Amount, count);
        if (!id.empty()) {
            slot->IdSet.push_back(id);
        }
    } else {
        *slot = InventoryItemData{MakeItem(item), item.IsWeapon() ? item.BulletsCount() : count, {}};
        if (!id.empty()) {
            slot->IdSet.push_back(id);
        }
    }
    Register(id);
    Changed();
    return true;
}

bool InventoryRepository::AddItem(const InventoryItemData& data) {
    // Place stands last because it needs a valid item and changes the bag. No id is registered
    // here: PutBack, which needs that, does it beforehand.
    if (!data.Item || data.Amount <= 0 || !Place(data)) {
        return false;
    }
    Changed();
    return true;
}

bool InventoryRepository::AddItem(const InventoryItemData& data, int index) {
    InventoryItemData* slot = Slot(index);
    if (!slot || !data.Item || data.Amount <= 0 || (index == 0 && !data.Item->IsWeapon)) {
        return false;
    }
    if (slot->Amount != 0 && slot->Item) {
        if (!SameItem(*slot->Item, *data.Item)) {
            return false;
        }
        // The merged stack keeps the ids of both: they stay registered while they sit in the bar.
        slot->Amount = SaturatedSum(slot->Amount, data.Amount);
        AppendIds(slot->IdSet, data.IdSet);
    } else {
        *slot = data;
    }
    Changed();
    return true;
}

InventoryItemData InventoryRepository::TakeSlot(int index) {
    InventoryItemData* slot = Slot(index);
    if (!slot || slot->Amount == 0 || !slot->Item) {
        return {};
    }
    // The move empties the item and ids but leaves the plain int Amount, so the slot is reset
    // after it; otherwise it would still count as full.
    InventoryItemData taken = std::move(*slot);
    *slot = InventoryItemData{};
    Changed();
    return taken;
}

// amount must already be out of origin, since what is found there is kept in full. Example: one A
// from slot 2, where four stay, dropped on B in slot 5. Both slots are emptied, A goes to 5, the
// four join it there, and B moves to 2.
bool InventoryRepository::Swap(const CollectableCreator::ICollectable& item, int amount, int target,
                               int origin) {
    // Moves inside the bar keep every stack's ids and restore none of them.
    InventoryItemData targetData = TakeSlot(target);
    InventoryItemData originRest;
    if (origin == target) {
        // Dropped where it came from, the slot's content is the rest of the item's own stack, not
        // something to trade places with.
        std::swap(originRest, targetData);
    } else {
        originRest = TakeSlot(origin);
    }
    if (!AddItem(item, target, amount)) {
        AddItem(targetData, target);
        AddItem(originRest, origin);
        return false;
    }
    // Runs before the target's old stack is placed, since a rest refused by the target, say for
    // another state, has first claim on origin.
    if (originRest.Item && !AddItem(originRest, target) && !AddItem(originRest, origin)) {
        AddItem(originRest);
    }
    if (targetData.Item && !AddItem(targetData, origin) && !AddItem(targetData)) {
        engine::Log::Error("InventoryRepository: no slot left for {0}", targetData.Item->Name);
    }
    return true;
}

InventoryItemData InventoryRepository::GetItem(int index, int count, bool restore) {
    InventoryItemData* slot = Slot(index);
    if (!slot || slot->Amount == 0 || !slot->Item) {
        return {};
    }
    if (!slot->IdSet.empty()) {
        // Oldest id first. From ids a, b, c and amount 3, taking one sets Id to a and leaves b, c
        // with amount 2.
        slot->Item->Id = slot->IdSet.front();
        slot->IdSet.erase(slot->IdSet.begin());
        if (restore) {
            Get<ObjectsRestore::IObjectsRestoreService>()->ForceRestoreObject(slot->Item->Id);
        }
    }
    // Item is shared with the slot when some stay behind, so a later change to its Id shows in
    // both. The ids copied here are the ones left after the first was taken, which PutBack has to
    // allow for.
    InventoryItemData result{slot->Item, 0, slot->IdSet};
    // A weapon's amount is bullets, so it leaves whole whatever count says.
    if (count < 0 || count >= slot->Amount || slot->Item->IsWeapon) {
        result.Amount = slot->Amount;
        *slot = InventoryItemData{};
    } else {
        result.Amount = count;
        slot->Amount -= count;
    }
    Changed();
    return result;
}

void InventoryRepository::PutBack(const InventoryItemData& taken, int index) {
    if (!taken.Item || taken.Amount <= 0) {
        return;
    }
    InventoryItemData data{taken.Item, taken.Amount, {}};
    if (!taken.Item->Id.empty()) {
        data.IdSet.push_back(taken.Item->Id);
        // Registered again, since GetItem may have restored the object in the world.
        Register(taken.Item->Id);
    }
    // With b and c still in the slot, adding taken.IdSet would store them twice.
    const InventoryItemData* slot = Slot(index);
    // A slot taken out whole: the rest of its ids came along and go back with it.
    if (!slot || slot->Amount == 0) {
        AppendIds(data.IdSet, taken.IdSet);
    }
    if (!AddItem(data, index) && !AddItem(data)) {
        engine::Log::Error("InventoryRepository: no slot to put {0} back into", taken.Item->Name);
    }
}

InventoryItemData InventoryRepository::GetItem(const std::string& name, int count) {
    const int index = FindIndexOfItem(name, false, StateType::Blank);
    return index < 0 ? InventoryItemData{} : GetItem(index, count, true);
}

InventoryItemData InventoryRepository::GetItem(const std::string& name, StateType state, int count) {
    const int index = FindIndexOfItem(name, true, state);
    return index < 0 ? InventoryItemData{} : GetItem(index, count, true);
}

bool InventoryRepository::TryMoveWeaponToInventory(std::shared_ptr<InventoryItem>& item) {
    InventoryItemData& weapon = _model->Collectables.front();
    item = weapon.Item;
    const int free = FreeSlot();
    if (!item || weapon.Amount <= 0 || free < 0) {
        return false;
    }
    if (!weapon.IdSet.empty()) {
        item->Id = weapon.IdSet.front();
    }
    InventoryItemData data = std::move(weapon);
    weapon = InventoryItemData{};
    Changed();
    // The slot is given, so the weapon does not join a like stack elsewhere. Listeners hear twice:
    // once with slot 0 empty, once with the weapon in its new place.
    AddItem(data, free);
    return true;
}

bool InventoryRepository::DecreaseWeaponBullets() {
    InventoryItemData& weapon = _model->Collectables.front();
    if (!weapon.Item || weapon.Amount <= 0) {
        return false;
    }
    if (weapon.Amount <= 1) {
        // A count of 0 still empties the slot because weapons leave whole, and without restore the
        // spent one is not brought back into the world. From 2 bullets a shot leaves 1 and returns
        // true; the next one ends here.
        GetItem(0, 0, false);
        return false;
    }
    --weapon.Amount;
    --weapon.Item->BulletsCount;
    Changed();
    return true;
}

void InventoryRepository::AddCoal(const CollectableCreator::CollectableStub& coal) {
    const std::string name = coal.GetCollectableName();
    const int matching = FindIndexOfItem(name, false, StateType::Blank);
    if (matching >= 0) {
        // Coal stacks by name alone and brings no id, so nothing is registered.
        Slot(matching)->Amount = SaturatedSum(Slot(matching)->Amount, 1);
        Changed();
        return;
    }
    const int free = FreeSlot();
    if (free < 0) {
        return;
    }
    *Slot(free) = InventoryItemData{MakeItem(coal), 1, {}};
    Changed();
}

}  // namespace game::Inventory
