/*
 * Checks weapon items end to end: each is instantiated from JSON into a container holding
 * in-memory saving and a fake inventory. The tests then compare three things: the item's own
 * count, the save package of its kind, and whether its shine plays. Items made by Make alone stand
 * for ones placed in the world, while a following Init call stands for one rebuilt with a known
 * count. Time moves only through Runtime::Frame, so the jump can be followed frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/World/Weapons/Collectables/WeaponItems.h"
#include "game/World/Weapons/Testing_test.h"

namespace game::Weapons::Collectables {
namespace {

// Weapon items with their shine, given save packages in memory and a weapon slot.
class WeaponItemsTest : public ::testing::Test {
protected:
    WeaponItemsTest() {
        // The casts make the container bind the fakes under the interface types that
        // WeaponItemServices asks for.
        container.BindInstance(std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        container.BindInstance(std::static_pointer_cast<Inventory::IInventoryService>(inventory));
    }
    // Shutdown runs in the destructor body, while the container, services and templates the
    // objects were made from still exist.
    ~WeaponItemsTest() override { runtime.Shutdown(); }

    // The kind must name a registered component derived from WeaponCollectable, because the lookup
    // result is dereferenced unchecked. Saved shots carry over between calls within one test, as
    // every item shares the same saving service.
    WeaponCollectable& Make(const std::string& kind, int initial) {
        const std::string json =
            R"({"name": "Item", "components": [{"type": "WeaponItemServices"}, {"type": ")" + kind +
            R"(", "fields": {"_objectType": ")" + kind + R"(", "_isWeapon": true, "_initialBulletsCount": )" +
            std::to_string(initial) +
            R"(, "_shineParticle": {"ref": "Shine", "component": "ParticleSystem"}}}],
            "children": [{"name": "Shine", "components": [{"type": "ParticleSystem",
              "fields": {"_playOnAwake": true, "_loop": true}}]}]})";
        // The fixture keeps each template for as long as the test runs.
        templates.push_back(UI::Testing::TemplateFromJson("PF_" + kind, json));
        engine::GameObject& made = UI::Testing::InstantiateInto(*templates.back(), container);
        // One frame passes before the item is handed out, so its start-up has run.
        runtime.Frame(1.0f / 60.0f);
        return *made.GetComponent<WeaponCollectable>();
    }
    // The default of -1 is no count used here, so a package that was never stored shows up as a
    // mismatch.
    int Package(const Core::Services::Saving::SaveKey<int>& key) {
        return saving->GetPackage(key, -1)->Item();
    }
    // Relies on the template above giving the item exactly one child, the shine.
    static engine::ParticleSystem& Shine(WeaponCollectable& item) {
        return *item.GetTransform().GetChild(0).GetGameObject().GetComponent<engine::ParticleSystem>();
    }

    engine::Runtime runtime;
    std::shared_ptr<Core::Services::Saving::Testing::MemorySaving> saving =
        std::make_shared<Core::Services::Saving::Testing::MemorySaving>();
    std::shared_ptr<Testing::FakeInventory> inventory = std::make_shared<Testing::FakeInventory>();
    engine::DiContainer container;
    std::vector<std::shared_ptr<engine::Template>> templates;
};

// One row per item class; the key refers to that class's static, so it stays valid for the whole
// run.
struct Kind {
    const char* name;
    const Core::Services::Saving::SaveKey<int>& key;
    int initial;
};
// The three counts differ, so an item reading another kind's package would fail the comparison.
const Kind KINDS[] = {{"Egg", Egg::EGG_BULLETS_COUNT, 10},
                      {"Petard", Petard::PETARD_BULLETS_COUNT, 5},
                      {"Slingshot", Slingshot::SLINGSHOT_BULLETS_COUNT, 15}};

TEST_F(WeaponItemsTest, AnItemTakesItsKindsStoredShotsElseItsInitialCountAndARebuiltOneStoresItsCount) {
    for (const Kind& kind : KINDS) {
        WeaponCollectable& fresh = Make(kind.name, kind.initial);
        EXPECT_TRUE(fresh.IsWeapon()) << kind.name;
        EXPECT_EQ(fresh.BulletsCount(), kind.initial) << kind.name << ": nothing stored yet";
        EXPECT_EQ(Package(kind.key), kind.initial) << kind.name;

        // With 3 stored, an Egg made with an initial count of 10 must come up with 3.
        saving->ResetPackage(kind.key, 3);
        EXPECT_EQ(Make(kind.name, kind.initial).BulletsCount(), 3)
            << kind.name << ": the kind's stored shots";

        // An item rebuilt from the bag with its count keeps it in the kind's package, also when deleted.
        WeaponCollectable& rebuilt = Make(kind.name, kind.initial);
        // The item starts from the stored 3; Init must replace that with 7 both in the item and in
        // the package.
        rebuilt.Init(7);
        EXPECT_EQ(rebuilt.BulletsCount(), 7) << kind.name;
        EXPECT_EQ(Package(kind.key), 7) << kind.name;
        rebuilt.SetBulletsCount(6);
        rebuilt.Delete();
        EXPECT_EQ(Package(kind.key), 6) << kind.name;
    }
}

TEST_F(WeaponItemsTest, AnItemOfTheSameKindGoingIntoTheBagStopsTheShineOfARebuiltOneOnly) {
    WeaponCollectable& slingshot = Make("Slingshot", 15);
    WeaponCollectable& egg = Make("Egg", 10);
    // Init makes these two rebuilt items, which is what lets them hear the inventory.
    slingshot.Init(15);
    egg.Init(10);
    ASSERT_TRUE(Shine(slingshot).IsPlaying());
    ASSERT_TRUE(Shine(egg).IsPlaying());

    WeaponCollectable& other = Make("Slingshot", 15);
    inventory->ItemAddedToInventory().Raise(other);
    EXPECT_FALSE(Shine(slingshot).IsPlaying());
    EXPECT_TRUE(Shine(egg).IsPlaying()) << "another kind";
    EXPECT_TRUE(Shine(other).IsPlaying()) << "not rebuilt: it hears nothing";

    // A deleted item hears the bag no more.
    egg.Delete();
    // The new egg is of the same kind, so a deleted egg still listening would lose its shine here.
    inventory->ItemAddedToInventory().Raise(Make("Egg", 10));
    EXPECT_TRUE(Shine(egg).IsPlaying());
}

// What the car trunk does with the firecracker waiting in it: the kind's shots reset to the item's
// initial count, and a jump of half a second to the landing point, shining only once it is there.
TEST_F(WeaponItemsTest, AFirecrackerFromTheTrunkGetsItsInitialShotsAndShinesOnlyOnceItHasLanded) {
    // The stored 2 differs from the initial 5, so the later checks prove that the reset really
    // happened.
    saving->ResetPackage<int>(Petard::PETARD_BULLETS_COUNT, 2);
    auto& petard = static_cast<Petard&>(Make("Petard", 5));
    EXPECT_EQ(petard.BulletsCount(), 2) << "the kind's stored shots";
    // The shine plays on awake; without this stop the checks in the air would fail from the first
    // frame.
    Shine(petard).Stop();
    petard.Init(0);
    petard.SetInitialBulletsCount();
    EXPECT_TRUE(petard.IsCreated());
    EXPECT_EQ(petard.BulletsCount(), 5);
    EXPECT_EQ(Package(Petard::PETARD_BULLETS_COUNT), 5);

    const engine::Vector3 landing(3, 0, -1);
    petard.JumpToPosition(landing);
    float highest = 0;
    // 27 frames at 1/60 s are 0.45 s, just short of the 0.5 s jump.
    for (int frame = 0; frame < 27; ++frame) {
        runtime.Frame(1.0f / 60.0f);
        highest = std::max(highest, petard.GetTransform().Position().y);
        EXPECT_FALSE(Shine(petard).IsPlaying()) << "in the air, frame " << frame;
    }
    EXPECT_GT(highest, 1.5f) << "an arc 2 high";
    // Three more frames make 30, or 0.5 s, which completes the jump and runs its landing callback.
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    EXPECT_LT((petard.GetTransform().Position() - landing).Magnitude(), 1e-3f);
    EXPECT_TRUE(Shine(petard).IsPlaying());
}

}  // namespace
}  // namespace game::Weapons::Collectables
