/*
 * Runs the inventory repository, service and picker, bound by their real installer, in a test
 * world whose restore service, session and item flights are simple doubles held by the fixture.
 * Tests make props through the factory, store, grab and release them, then compare the bar as
 * text, one string for each slot from the weapon's slot 0 on. Flights land only when a test calls
 * LandAll and the time comes from a fake clock, so arrivals and time spent offline are under the
 * test's control. Stop followed by Start on the same directory acts as a quit and a relaunch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/di/SignalBus.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/CollectableCreator/CollectableStub.h"
#include "game/World/CollectableCreator/Testing_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Inventory/CollectableItemPicker.h"
#include "game/World/Inventory/InventoryRepository.h"
#include "game/World/Inventory/InventoryService.h"
#include "game/World/Inventory/InventoryServiceInstaller.h"

namespace game::Inventory {
namespace {

using CollectableCreator::CollectableStub;
using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::InteractableObjectType;
using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

// The ids registered for good, and those restored.
class RestoreSet final : public ObjectsRestore::IObjectsRestoreService {
public:
    // An id counts as registered from a ProcessObject call until ForceRestoreObject takes it out,
    // which lets the tests see which ids the bag holds at a given moment.
    bool ItemProcessing(const std::string& id) const override { return registered.count(id) > 0; }
    void ProcessObject(const ObjectsRestore::ObjectProcessingData& data) override {
        registered.insert(data.Id);
    }
    void ProcessObject(const std::string& id, float) override { registered.insert(id); }
    void ProcessObject(const std::string& id) override { registered.insert(id); }
    // Refuses each request, so `restored` grows through ForceRestoreObject alone.
    bool TryRestoreObject(const std::string&) override { return false; }
    void TryRestoreObjects() override {}
    // Moves the id from one container to the other. `restored` is a vector, so it keeps the order
    // of the calls and would show an id restored twice, which a set would hide.
    void ForceRestoreObject(const std::string& id) override {
        registered.erase(id);
        restored.push_back(id);
    }
    void ForceUpdateObjectProcessing(const ObjectsRestore::ObjectProcessingData&) override {}

    std::set<std::string> registered;
    std::vector<std::string> restored;
};

class FixedSession final : public Core::Services::AppSession::IAppSessionService {
public:
    void Bootstrap() override {}
    engine::DateTime GetLastSessionQuitTime() override { return quit; }
    int GetSessionNumber() override { return 1; }
    // The offline test sets this between Stop and Start, so that the bag loaded next sees a gap
    // between the quit time and the fake clock.
    engine::DateTime quit = engine::DateTime::UtcNow();
};

// Flights that land when the test says so.
class HeldFlights final : public CameraRelated::Services::ICollectableObjectMovementService {
public:
    void SetCustomizationButtonTransform(engine::Transform&) override {}
    const InventoryFlyTarget& GetInventoryFlyTarget() const override { return _target; }
    void SetInventoryFlyTarget(InventoryFlyTarget target) override { _target = std::move(target); }
    // Keeps the callback instead of running it: the item has left but not arrived until LandAll,
    // which is the gap the flight tests need.
    void MoveToInventory(engine::Transform&, std::function<void()> callback) override {
        pending.push_back(callback);
    }
    void MoveToCustomizationButton(engine::Transform&, std::function<void()> callback) override {
        pending.push_back(callback);
    }
    void MoveToCamera(engine::Transform&, std::function<void()> callback) override {
        pending.push_back(callback);
    }
    // Lands the flights in the order they were started. The list is moved out first, so a callback
    // that starts another flight adds it to the emptied `pending` and not to the vector being
    // walked; that flight waits for the next LandAll.
    void LandAll() {
        auto flights = std::move(pending);
        for (auto& land : flights) {
            land();
        }
    }
    std::vector<std::function<void()>> pending;

private:
    InventoryFlyTarget _target;
};

// The fake clock starts here, so time differences come out the same in each run.
const engine::DateTime NOW = engine::DateTime::FromUnixMilliseconds(1'790'000'000'000LL);

// Start can run again after Stop. The directory, clock, restore set, session and flights live
// through that cycle, while the preferences, bus, saves, world and the three resolved objects are
// made anew.
class InventoryTest : public ::testing::Test {
protected:
    InventoryTest() { Start(); }
    // Stop uses `saving`, which it also resets, so a test that calls Stop itself must call Start
    // again before it ends.
    ~InventoryTest() override { Stop(); }

    // The order matters: the signal is declared before the saving service gets the bus, and the
    // saves are bootstrapped before the world is built, because the installer's NonLazy bindings
    // are created with the container and not at the Resolve calls below.
    void Start() {
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        world = std::make_unique<CollectableCreator::Testing::World>(
            [this](engine::DiContainer& c) {
                c.Bind<Core::Services::Saving::ISavingService>().FromInstance(
                    std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
                c.Bind<Core::Services::AppSession::IAppSessionService>().FromInstance(session);
                c.Bind<CameraRelated::Services::ICollectableObjectMovementService>().FromInstance(flights);
                // Installs the real bindings on top of the doubles bound above, so the classes
                // under test are wired as in the game.
                c.Install<InventoryServiceInstaller>();
            },
            restore);
        repository = world->container->Resolve<InventoryRepository>();
        service = world->container->Resolve<InventoryService>();
        picker = world->container->Resolve<CollectableItemPicker>();
    }
    // Saves first, while the repository still holds the bag. Then it drops the fixture's own
    // pointers to the container's objects, then the world with the container, and last the saving
    // service that was bound into it.
    void Stop() {
        saving->Save();
        repository.reset();
        service.reset();
        picker.reset();
        world.reset();
        saving.reset();
    }

    // A world prop rebuilt by the factory, shown, in `state`.
    CollectableCreator::ICollectable& Prop(const std::string& kind, const std::string& id,
                                           StateType state = StateType::Blank) {
        CollectableCreator::CollectableFactoryArgs args;
        args.Name = kind;
        args.Type = InteractableObjectType::Statable;
        args.Id = id;
        CollectableCreator::ICollectable* item = world->creator->Create(args, {});
        EXPECT_NE(item, nullptr) << kind;
        item->GetSceneObject().SetActive(true);
        // Blank is left as the factory made it; another state goes through the world's state
        // service, so the prop gets it by the route that the burning test also uses.
        if (state != StateType::Blank) {
            world->states->ApplyByType(*item->GetSceneObject().GetComponent<StatableObject>(), state);
        }
        return *item;
    }
    // The slot as "Name xAmount [ids]".
    std::string SlotText(int index) {
        // Two crates c1 and c2 read "Cratex2 c1 c2", and an empty slot reads "-". An item without
        // ids ends after its amount, as in "Slingshotx2". Ids are written in the order they are
        // held, so comparing texts checks that order too. An index outside the bag makes at()
        // throw.
        const InventoryItemData& data =
            repository->GetInventoryModel().Collectables.at(static_cast<std::size_t>(index));
        if (!data.Item) {
            return "-";
        }
        std::string text = data.Item->Name + "x" + std::to_string(data.Amount);
        for (const std::string& id : data.IdSet) {
            text += " " + id;
        }
        return text;
    }
    // Walks DefaultCapacity and not the real number of slots, so surplus slots would go unseen
    // here; the test of damaged saves checks the size separately.
    std::vector<std::string> AllSlots() {
        std::vector<std::string> slots;
        for (int i = 0; i < InventoryModel::DefaultCapacity; ++i) {
            slots.push_back(SlotText(i));
        }
        return slots;
    }
    // A stack of `count` crates with ids prefix1.. in `slot`.
    void Stack(int slot, const std::string& kind, const std::string& prefix, int count) {
        // Adds the items one by one to a named slot, so each brings its own id: Stack(1, "Crate",
        // "c", 3) gives "Cratex3 c1 c2 c3". The prop is destroyed after storing, as the bag keeps
        // data and not the world object.
        for (int i = 1; i <= count; ++i) {
            CollectableCreator::ICollectable& item = Prop(kind, prefix + std::to_string(i));
            ASSERT_TRUE(repository->AddItem(item, slot, 1));
            engine::Object::Destroy(item.GetSceneObject());
        }
    }
    void Frame() { world->Frame(); }

    // Members are built in the order of declaration, so the clock override is in force before the
    // session below asks for the current time.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(NOW);
    engine::ClockOverride clockOverride{clock};
    Utils::Testing::TempDir dir;
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<engine::SignalBus> bus;
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<RestoreSet> restore = std::make_shared<RestoreSet>();
    std::shared_ptr<FixedSession> session = std::make_shared<FixedSession>();
    std::shared_ptr<HeldFlights> flights = std::make_shared<HeldFlights>();
    std::unique_ptr<CollectableCreator::Testing::World> world;
    std::shared_ptr<InventoryRepository> repository;
    std::shared_ptr<InventoryService> service;
    std::shared_ptr<CollectableItemPicker> picker;
};

using Slots = std::vector<std::string>;

// A stack is keyed by name and state together: the two blank crates share slot 1 and the two wet
// ones slot 2. Burning cardboards match in both, yet take slots 3 and 4, one each. Slot 0 stays
// empty, as none of them is a weapon.
TEST_F(InventoryTest, AddsStackByNameAndStateAndBurningItemsTakeASlotEach) {
    ASSERT_TRUE(repository->AddItem(Prop("Crate", "c1"), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Crate", "c2"), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Crate", "w1", StateType::Wet), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Crate", "w2", StateType::Wet), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Cardboard", "b1", StateType::Burning), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Cardboard", "b2", StateType::Burning), 1));
    EXPECT_EQ(AllSlots(),
              (Slots{"-", "Cratex2 c1 c2", "Cratex2 w1 w2", "Cardboardx1 b1", "Cardboardx1 b2", "-", "-"}));
    EXPECT_EQ(restore->registered, (std::set<std::string>{"c1", "c2", "w1", "w2", "b1", "b2"}));
    const InventoryItem& wet = *repository->GetInventoryModel().Collectables[2].Item;
    EXPECT_EQ(wet.State, StateType::Wet);
    EXPECT_FLOAT_EQ(wet.StateDuration, 30);
    EXPECT_NEAR(wet.RemainingStateTime, 30, 0.01);
    EXPECT_EQ(repository->FindIndexOfItem("Crate", true, StateType::Wet), 2);
    // No crate is dirty, and -1 is the answer for no match.
    EXPECT_EQ(repository->FindIndexOfItem("Crate", true, StateType::Dirty), -1);
    // This search goes by kind and gives each slot that holds it, here both burning cardboards.
    EXPECT_EQ(repository->CheckForExist(ObjectType::Cardboard),
              (std::pair<bool, std::vector<int>>{true, {3, 4}}));
    // The id "x" was not stored, but slot 2 is found all the same, because the match is by name
    // and state.
    EXPECT_EQ(service->TryFindIndexOfItem(Prop("Crate", "x", StateType::Wet)), 2);
}

TEST_F(InventoryTest, AFullBagTakesOnlyWhatStacksAndTheWeaponSlotTakesOnlyWeapons) {
    // Fills slots 1 to 6 with one blank crate and five burning cardboards. Burning items do not
    // share a slot, so five of the same kind are enough to use up five slots.
    for (int slot = 1; slot <= 6; ++slot) {
        ASSERT_TRUE(repository->AddItem(Prop(slot == 1 ? "Crate" : "Cardboard", "i" + std::to_string(slot),
                                             slot == 1 ? StateType::Blank : StateType::Burning),
                                        1));
    }
    EXPECT_FALSE(repository->HasEmptySlots());
    // The same crate goes through two refused AddItem calls and is then accepted into slot 1, so a
    // refusal must leave both the item and the bag as they were.
    CollectableCreator::ICollectable& crate = Prop("Crate", "c9");
    EXPECT_TRUE(repository->CheckCollectPossibility(crate));
    EXPECT_FALSE(repository->CheckCollectPossibility(Prop("Crate", "d", StateType::Dirty)));
    EXPECT_FALSE(repository->AddItem(Prop("Cardboard", "b9", StateType::Burning), 1))
        << "burning never stacks";
    EXPECT_FALSE(repository->AddItem(crate, 0, 1)) << "slot 0 is the weapon's";
    EXPECT_FALSE(repository->AddItem(crate, 2, 1)) << "another item's slot";
    EXPECT_TRUE(repository->AddItem(crate, 1, 1));
    EXPECT_EQ(SlotText(1), "Cratex2 i1 c9");
    CollectableStub weapon(ObjectType::Slingshot, InteractableObjectType::DefaultCollectable);
    weapon.SetIsWeapon(true);
    weapon.SetBulletsCount(2);
    EXPECT_FALSE(repository->CheckCollectPossibility(weapon)) << "the empty weapon slot does not count";
    // AddItem accepts the weapon right after CheckCollectPossibility refused it, since slot 0 is
    // free. The slot then shows the bullet count 2 and not the 1 passed as the amount.
    EXPECT_TRUE(repository->AddItem(weapon, 1));
    EXPECT_EQ(SlotText(0), "Slingshotx2");
}

TEST_F(InventoryTest, TakingOutGivesTheIdsBackOldestFirstAndRestoresThem) {
    Stack(1, "Crate", "c", 3);
    Frame();
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        // Takes from the front of the stack: c1, then c2, then c3. Each take also moves that id
        // from registered to restored, so after the third the slot is empty and no id is
        // registered.
        InventoryItemData taken = repository->GetItem(1, 1, true);
        ASSERT_EQ(taken.Amount, 1);
        ids.push_back(taken.Item->Id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"c1", "c2", "c3"}));
    EXPECT_EQ(restore->restored, ids);
    EXPECT_TRUE(restore->registered.empty());
    EXPECT_EQ(SlotText(1), "-");
    EXPECT_EQ(repository->GetItem(1, 1, true).Amount, 0) << "an empty slot gives nothing";
    // A slot number beyond the bar gives an amount of 0, just as an empty slot does, and does not
    // throw.
    EXPECT_EQ(repository->GetItem(42, 1, true).Amount, 0);
}

TEST_F(InventoryTest, TheWeaponSlotLosesABulletPerShotAndTheLastEndsWeaponMode) {
    CollectableStub weapon(ObjectType::Slingshot, InteractableObjectType::DefaultCollectable);
    weapon.SetIsWeapon(true);
    weapon.SetBulletsCount(2);
    int deselected = 0;
    service->DeselectWeapon().Add([&] { ++deselected; });
    ASSERT_TRUE(repository->AddItem(weapon, 1));
    // The slot's amount and the item's BulletsCount go down together, from 2 to 1, and the weapon
    // stays selected. The second shot empties the slot and raises DeselectWeapon once.
    service->ExecuteDecreaseWeaponBullets();
    EXPECT_EQ(SlotText(0), "Slingshotx1");
    EXPECT_EQ(repository->GetInventoryModel().Collectables[0].Item->BulletsCount, 1);
    EXPECT_EQ(deselected, 0);
    service->ExecuteDecreaseWeaponBullets();
    EXPECT_EQ(SlotText(0), "-");
    EXPECT_EQ(deselected, 1);
    // The weapon's slot holds no ids, so using it up has nothing to give back to the restore
    // service.
    EXPECT_TRUE(restore->restored.empty());
}

TEST_F(InventoryTest, CoalJoinsItsStackOrTheFirstFreeSlot) {
    // The crate takes slot 1, so the first coal must go on to slot 2 and the second must join it
    // there. Neither brings an id, hence the bare "Coalx2".
    Stack(1, "Crate", "c", 1);
    service->CreateCoal();
    service->CreateCoal();
    EXPECT_EQ(SlotText(2), "Coalx2");
    EXPECT_EQ(repository->GetInventoryModel().Collectables[2].Item->Type, InteractableObjectType::Statable);
}

// Moves inside the bar: every IdSet stays whole and only a take-out into the world restores an id.
TEST_F(InventoryTest, MovesInsideTheBarKeepEveryIdAndRestoreNone) {
    struct Case {
        const char* name;
        int from;
        int to;
        Slots after;
    };
    // The hand holds one item, but the whole stack moves with it. In the first case c1 is carried
    // to slot 2: all three crates end there and both cardboards go to slot 1. The third case
    // leaves slot 1 empty and not with c2 and c3.
    const Case cases[] = {
        {"swap two stacks", 1, 2, {"-", "Cardboardx2 b1 b2", "Cratex3 c1 c2 c3", "-", "-", "-", "-"}},
        {"onto its own cell", 1, 1, {"-", "Cratex3 c1 c2 c3", "Cardboardx2 b1 b2", "-", "-", "-", "-"}},
        {"into an empty cell", 1, 4, {"-", "-", "Cardboardx2 b1 b2", "-", "Cratex3 c1 c2 c3", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the bag and both id lists are emptied before each; ids
        // left from the last case would make the check of `registered` meaningless.
        repository->ClearModel();
        restore->registered.clear();
        restore->restored.clear();
        Stack(1, "Crate", "c", 3);
        Stack(2, "Cardboard", "b", 2);
        Frame();
        service->GetItemFromInventory(c.from);
        ASSERT_TRUE(picker->HasItem());
        EXPECT_EQ(picker->CurrentItem().PlaceType, ItemPickerPlaceType::Inventory);
        // The status says whether the finger is over the bar, the slot under it and the slot the
        // item came from. -1 is used for no slot, as in {false, -1, 1} for an item from slot 1 let
        // go in the world.
        service->HandleItemReleased({true, c.to, c.from}, false);
        EXPECT_FALSE(picker->HasItem());
        EXPECT_EQ(AllSlots(), c.after);
        // The id of the carried crate, c1, must be registered at the end like those that stayed in
        // the bar.
        EXPECT_EQ(restore->registered, (std::set<std::string>{"c1", "c2", "c3", "b1", "b2"}));
        Frame();
    }
}

TEST_F(InventoryTest, AnItemTakenOutAndLetGoInTheWorldKeepsItsRestoredId) {
    Stack(1, "Crate", "c", 2);
    Frame();
    service->GetItemFromInventory(1);
    // The pointer is kept from before the release, because the hand is empty afterwards and the
    // object must still be checked in the world.
    CollectableCreator::ICollectable* item = picker->CurrentCollectable();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsCreated());
    EXPECT_EQ(item->GetSceneObject().GetComponent<StatableObject>()->Id(), "c1");
    EXPECT_EQ(world->connector->customJointed.size(), 1u) << "the drag starts at once";
    // Let go outside the bar, the crate is not put back: slot 1 keeps c2 alone, and c1 stays
    // restored so that it belongs to the world again.
    service->HandleItemReleased({false, -1, 1}, true);
    EXPECT_FALSE(picker->HasItem());
    EXPECT_EQ(restore->restored, (std::vector<std::string>{"c1"}));
    EXPECT_EQ(SlotText(1), "Cratex1 c2");
    Frame();
    EXPECT_NE(item->GetSceneObject().GetComponent<StatableObject>(), nullptr) << "left in the world";
}

// A kind without a template cannot be rebuilt: nothing reaches the hand and nothing leaves the bar.
TEST_F(InventoryTest, AnItemThatCannotBeRebuiltStaysInTheBar) {
    // The data is written straight into the model because Prop needs a kind the factory can build.
    // That skips AddItem, so the ids are registered by hand too.
    auto& data = repository->GetInventoryModel().Collectables[2];
    data.Item = std::make_shared<InventoryItem>();
    data.Item->Name = "Bones";
    data.Item->Type = InteractableObjectType::Statable;
    data.Amount = 2;
    data.IdSet = {"street/bones_1", "street/bones_2"};
    restore->registered = {"street/bones_1", "street/bones_2"};
    service->GetItemFromInventory(2);
    EXPECT_FALSE(picker->HasItem());
    // bones_1 was taken off the front and put back at the end. The amount and the ids are whole
    // again, but their order has changed.
    EXPECT_EQ(SlotText(2), "Bonesx2 street/bones_2 street/bones_1");
    EXPECT_EQ(restore->registered, (std::set<std::string>{"street/bones_1", "street/bones_2"}));
    EXPECT_TRUE(world->log.Contains(engine::LogLevel::Warning, "Bones cannot be rebuilt"));
}

TEST_F(InventoryTest, ANonWeaponReleasedOverTheWeaponSlotIsNotStored) {
    CollectableCreator::ICollectable& crate = Prop("Crate", "c1");
    Frame();
    // Raising `connected` with the prop's body plays a grab in the world; the picker takes the
    // item up from that event. The cast is there to reach GetRigidbody on the concrete class.
    world->connector->connected.Raise(static_cast<CollectableCreator::Collectable&>(crate).GetRigidbody());
    ASSERT_TRUE(picker->HasItem());
    // Released over slot 0 with no slot of origin. The crate may not enter the weapon slot and is
    // not moved to a free one either, but the hand must still be emptied.
    service->HandleItemReleased({true, 0, -1}, false);
    EXPECT_EQ(AllSlots(), Slots(7, "-"));
    EXPECT_FALSE(picker->HasItem());
}

// Two items fly to the last free slot: the second, finding no room on arrival, stays in the world.
TEST_F(InventoryTest, TwoFlightsToTheLastFreeSlotLoseNeither) {
    for (int slot = 1; slot <= 5; ++slot) {
        Stack(slot, "Cardboard", "b" + std::to_string(slot) + "_", 1);
        // Marks the stored cardboard dirty, so the next one, which is blank, does not match a slot
        // already filled.
        repository->GetInventoryModel().Collectables[static_cast<std::size_t>(slot)].Item->State =
            StateType::Dirty;
    }
    CollectableCreator::ICollectable& first = Prop("Crate", "c1");
    CollectableCreator::ICollectable& second = Prop("Crate", "w1", StateType::Wet);
    Frame();
    // Both calls succeed because slot 6 is still free when each flight starts; starting a flight
    // reserves nothing, so room is looked for again on landing.
    ASSERT_TRUE(service->TryAddItem(first, true, false));
    ASSERT_TRUE(service->TryAddItem(second, true, false));
    ASSERT_EQ(flights->pending.size(), 2u);
    // c1 lands first and takes slot 6. The second crate is wet, so it cannot stack on the blank
    // one and finds no room.
    flights->LandAll();
    EXPECT_EQ(SlotText(6), "Cratex1 c1");
    Frame();
    EXPECT_NE(second.GetSceneObject().GetComponent<StatableObject>(), nullptr) << "not destroyed";
    // An id registered without a stored item would mark w1 as collected while it is still lying in
    // the world.
    EXPECT_EQ(restore->registered.count("w1"), 0u);
    EXPECT_TRUE(world->log.Contains(engine::LogLevel::Warning, "no room for Crate"));
}

TEST_F(InventoryTest, AQuickTapOnAWorldItemStoresItWithItsFlight) {
    CollectableCreator::ICollectable& crate = Prop("Crate", "c1");
    Frame();
    auto* body = static_cast<CollectableCreator::Collectable&>(crate).GetRigidbody();
    bool click = false;
    // The picker reports whether the release was a click, and the test hands that answer on to the
    // service below.
    picker->OnItemReleased().Add([&](bool byClick) { click = byClick; });
    world->connector->connected.Raise(body);
    world->connector->released.Raise(body, true);
    EXPECT_TRUE(click);
    // Not over the bar, no slot of origin, but a click: the service starts a flight to the bag.
    // The slot is filled by the callback, so LandAll must come before the check.
    service->HandleItemReleased({false, -1, -1}, click);
    flights->LandAll();
    EXPECT_EQ(SlotText(1), "Cratex1 c1");
}

TEST_F(InventoryTest, TheFirstReleaseOfAnItemTakenFromTheBarIsNeverAClick) {
    Stack(1, "Crate", "c", 1);
    Frame();
    std::vector<bool> releases;
    int picked = 0;
    picker->OnItemReleased().Add([&](bool byClick) { releases.push_back(byClick); });
    picker->OnItemPicked().Add([&] { ++picked; });
    service->GetItemFromInventory(1);
    EXPECT_EQ(picked, 0) << "raised at the end of the frame";
    Frame();
    EXPECT_EQ(picked, 1);
    // The same event is raised twice with different results. The first release ends the take-out
    // from the bar, so the picker reports it as no click even though the event says true; the
    // second is passed on as it is.
    world->connector->released.Raise(nullptr, true);
    world->connector->released.Raise(nullptr, true);
    EXPECT_EQ(releases, (std::vector<bool>{false, true}));
}

TEST_F(InventoryTest, TheDraggedItemShrinksOverTheBarAndGrowsBackIn0225Seconds) {
    CollectableCreator::ICollectable& crate = Prop("Crate", "c1");
    Frame();
    engine::Transform& transform = crate.GetSceneObject().GetTransform();
    const float picked = transform.LossyScale().x;
    world->connector->connected.Raise(static_cast<CollectableCreator::Collectable&>(crate).GetRigidbody());
    picker->ChangeItemVisibility(false);
    // 14 frames are enough for a whole tween, while the 3 frames below stop in the middle of one.
    world->Frames(14);
    EXPECT_NEAR(transform.LocalScale().x, CollectableItemPicker::HIDDEN_SCALE, 1e-4);
    picker->ChangeItemVisibility(true);
    world->Frames(3);
    // Reversing in the middle of growing first jumps to the end of the running tween, so the scale
    // read at once is the full one. The next reversal, made in the same frame, must still grow
    // back to that size.
    picker->ChangeItemVisibility(false);
    EXPECT_NEAR(transform.LocalScale().x, picked, 1e-4) << "the running tween is completed first";
    picker->ChangeItemVisibility(true);
    world->Frames(14);
    EXPECT_NEAR(transform.LocalScale().x, picked, 1e-4);
}

TEST_F(InventoryTest, AnItemBurningUpInTheHandEndsTheDragOthersDoNot) {
    CollectableCreator::ICollectable& held = Prop("Crate", "c1", StateType::Burning);
    CollectableCreator::ICollectable& other = Prop("Cardboard", "b1", StateType::Burning);
    Frame();
    world->connector->connected.Raise(static_cast<CollectableCreator::Collectable&>(held).GetRigidbody());
    int destroyed = 0;
    picker->OnItemDestroyInWorld().Add([&] { ++destroyed; });
    // Another object burns up first: the picker hears of state changes beyond its own item and
    // must compare the object before it ends the drag. Only the second change, on the held crate,
    // raises the event, so the count is 1.
    world->states->ApplyByType(*other.GetSceneObject().GetComponent<StatableObject>(), StateType::Burned);
    EXPECT_TRUE(picker->HasItem());
    world->states->ApplyByType(*held.GetSceneObject().GetComponent<StatableObject>(), StateType::Burned);
    EXPECT_FALSE(picker->HasItem());
    EXPECT_EQ(destroyed, 1);
}

TEST_F(InventoryTest, TheBagIsSavedAndTemporaryStatesCatchUpTheTimeOffline) {
    ASSERT_TRUE(repository->AddItem(Prop("Cardboard", "b1", StateType::Burning), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Cardboard", "b2", StateType::Burning), 1));
    ASSERT_TRUE(repository->AddItem(Prop("Crate", "d1", StateType::Dirty), 1));
    // The times are chosen around the 100 seconds offline: 40 runs out, 300 does not, and 7
    // belongs to a state that does not run down offline.
    repository->GetInventoryModel().Collectables[1].Item->RemainingStateTime = 40;
    repository->GetInventoryModel().Collectables[2].Item->RemainingStateTime = 300;
    repository->GetInventoryModel().Collectables[3].Item->RemainingStateTime = 7;
    Stop();
    session->quit = NOW;
    clock->AdvanceSeconds(100);
    int announced = 0;
    Start();
    repository->OnModelChanged().Add([&](const InventoryModel&) { ++announced; });
    EXPECT_EQ(AllSlots(), (Slots{"-", "Cardboardx1 b1", "Cardboardx1 b2", "Cratex1 d1", "-", "-", "-"}));
    const auto& slots = repository->GetInventoryModel().Collectables;
    // 40 - 100 is below zero, so the time stops at a floor of 0.5 and the item is still burning
    // when the bag opens. The next slot gives 300 - 100 = 200.
    EXPECT_FLOAT_EQ(slots[1].Item->RemainingStateTime, 0.5f);
    EXPECT_FLOAT_EQ(slots[2].Item->RemainingStateTime, 200);
    EXPECT_FLOAT_EQ(slots[3].Item->RemainingStateTime, 7) << "dirt is not temporary";
    EXPECT_EQ(slots[1].Item->State, StateType::Burning);
}

// A damaged bag is mended to what the game makes: its size, each id once, every item that fits kept; the
// saved text is kept aside and the other packages stay as they are.
TEST_F(InventoryTest, ADamagedSavedBagIsMendedAndItsTextKeptAside) {
    using Edit = std::function<void(engine::JsonValue & bag)>;
    // In the saved text a list is an object with its elements under "$values". The helper returns
    // a reference into the bag, so an edit made through it changes the text that is written back.
    const auto slots = [](engine::JsonValue& bag) -> engine::JsonValue::Array& {
        return (*bag.Find("Collectables")->Find("$values")).AsArray();
    };
    const auto item = [&](engine::JsonValue& bag, std::size_t slot) -> engine::JsonValue& {
        return *slots(bag).at(slot).Find("Item");
    };
    // `problem` is a part of the warning that the load must log, and `after` is the bar expected
    // once it is mended.
    struct Case {
        const char* name;
        Edit edit;
        const char* problem;
        Slots after;
    };
    const Slots intact{"-", "Cratex2 c1 c2", "Cardboardx1 b1", "-", "-", "-", "-"};
    const std::vector<Case> cases = {
        {"a million slots", [](engine::JsonValue& bag) { bag["MaxCapacity"] = engine::JsonValue(1000000); },
         "a bag of 1000000 slots", intact},
        {"the largest int of slots",
         [](engine::JsonValue& bag) { bag["MaxCapacity"] = engine::JsonValue(2147483647); },
         "a bag of 2147483647 slots", intact},
        {"a negative size", [](engine::JsonValue& bag) { bag["MaxCapacity"] = engine::JsonValue(-3); },
         "a bag of -3 slots", intact},
        {"a slot copied 5000 times",
         [&](engine::JsonValue& bag) {
             // The 5000 copies and the 7 slots make the 5007 of the warning. Each copy repeats the
             // ids c1 and c2, so all are dropped and the bag comes out intact.
             const engine::JsonValue copy = slots(bag).at(1);
             slots(bag).insert(slots(bag).end(), 5000, copy);
         },
         "5007 slots", intact},
        {"an id twice in its stack",
         [&](engine::JsonValue& bag) {
             (*slots(bag).at(1).Find("IdSet")->Find("$values")).PushBack(engine::JsonValue("c1"));
             // The amount is raised to match the three ids, so the repeated id is the only thing
             // wrong. Dropping it must bring the amount back to 2.
             slots(bag).at(1)["Amount"] = engine::JsonValue(3);
         },
         "1 ids held twice", intact},
        {"an id in two stacks",
         [&](engine::JsonValue& bag) {
             (*slots(bag).at(2).Find("IdSet")->Find("$values")).PushBack(engine::JsonValue("c2"));
             // The first slot to hold an id keeps it: c2 stays with the crates, and the cardboard
             // falls from 2 back to 1.
             slots(bag).at(2)["Amount"] = engine::JsonValue(2);
         },
         "1 ids held twice", intact},
        {"extra slots with other items",
         [&](engine::JsonValue& bag) {
             // Makes an eighth entry with its own name and id. It fits, so it is kept and moves to
             // the first free slot, 3.
             engine::JsonValue extra = slots(bag).at(2);
             extra["Item"]["Name"] = engine::JsonValue("Bottle");
             (*extra.Find("IdSet")->Find("$values")).AsArray().at(0) = engine::JsonValue("x1");
             slots(bag).push_back(extra);
         },
         "8 slots", Slots{"-", "Cratex2 c1 c2", "Cardboardx1 b1", "Bottlex1 x1", "-", "-", "-"}},
        // Merging into a stack never wraps its amount (the sanitizer run catches a signed overflow).
        {"an extra stack of the largest int",
         [&](engine::JsonValue& bag) {
             // 2 + 2147483647 does not fit in an int, so the merged amount stops at 2147483647.
             // The new id c9 still joins c1 and c2.
             engine::JsonValue extra = slots(bag).at(1);
             extra["Amount"] = engine::JsonValue(2147483647);
             extra["IdSet"]["$values"] = engine::JsonValue::Parse(R"(["c9"])");
             slots(bag).push_back(extra);
         },
         "8 slots", Slots{"-", "Cratex2147483647 c1 c2 c9", "Cardboardx1 b1", "-", "-", "-", "-"}},
        {"three slots", [&](engine::JsonValue& bag) { slots(bag).resize(3); }, "3 slots", intact},
        {"negative bullets",
         [&](engine::JsonValue& bag) { item(bag, 2)["BulletsCount"] = engine::JsonValue(-5); }, "-5 bullets",
         intact},
        {"a negative amount",
         [&](engine::JsonValue& bag) { slots(bag).at(2)["Amount"] = engine::JsonValue(-5); },
         "a slot without an amount", Slots{"-", "Cratex2 c1 c2", "-", "-", "-", "-", "-"}},
    };
    Stack(1, "Crate", "c", 2);
    ASSERT_TRUE(repository->AddItem(Prop("Cardboard", "b1"), 1));
    // A second package in the same preferences shows that mending the bag leaves the others alone.
    saving->GetPackage<int>("other", 0)->SetItem(8);
    Stop();
    const std::string saved = prefs->GetString("savedKeys/INVENTORY_SAVES");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parses the intact text again for each case, so the damages do not add up.
        engine::JsonValue json = engine::JsonValue::Parse(saved);
        c.edit(json["Item"]);
        const std::string damaged = json.Dump();
        // Start opens its own Preferences on this directory, so the damaged text has to be written
        // out by Save before that.
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        // Removes the copy set aside by the case before, which could otherwise hide that this case
        // kept none.
        prefs->DeleteKey("savedKeys.broken/INVENTORY_SAVES");
        prefs->SetString("savedKeys/INVENTORY_SAVES", damaged);
        ASSERT_TRUE(prefs->Save());
        // Capturing begins before Start because the bag is loaded, and its warnings logged, in
        // there.
        engine::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "package \"INVENTORY_SAVES\" holds"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.problem));
        EXPECT_EQ(repository->GetInventoryModel().MaxCapacity, InventoryModel::DefaultCapacity);
        EXPECT_EQ(repository->GetInventoryModel().Collectables.size(), 7u);
        EXPECT_EQ(AllSlots(), c.after);
        // In the case of a negative amount slot 2 ends up empty, so there is no item to ask and 0
        // is used.
        EXPECT_GE(repository->GetInventoryModel().Collectables[2].Item
                      ? repository->GetInventoryModel().Collectables[2].Item->BulletsCount
                      : 0,
                  0);
        // The text set aside must be the damaged one, character for character, and not the mended
        // bag.
        EXPECT_EQ(prefs->GetString("savedKeys.broken/INVENTORY_SAVES"), damaged);
        EXPECT_EQ(saving->GetPackage<int>("other", 0)->Item(), 8);
        // The last case stays started, because the fixture's destructor calls Stop and needs
        // `saving` to be there.
        if (&c != &cases.back()) {
            Stop();
        }
    }
}

}  // namespace
}  // namespace game::Inventory
