// A weapon item lying on the street, in the game scene the application builds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Data/IWeaponService.h"
#include "game/Data/PropertyType.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Locations/Street/Pipe/ExplosionAnimationPath.h"
#include "game/Locations/Street/Props/Car.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/PipeInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/Player/CatInteractionService/Interactions/PipeInteraction.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/Inventory/IInventoryService.h"
#include "game/World/Weapons/Collectables/WeaponItems.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Weapons {
namespace {

using engine::Vector3;

// Starts the whole game for each test and drives it frame by frame. Checks read both live objects
// and the log, where an exact line count shows that something happened once and was not repeated.
class WeaponItemsInGameTest : public ::testing::Test {
protected:
    WeaponItemsInGameTest() {
        // The offers are dismissed before a test body begins; the helper gets a callback that lets
        // 60 frames pass.
        Bootstrap::Testing::DismissOffers(_run.Project(), [this] { Frames(60); });
    }

    // The step is 'd' for a press, 'm' for a move and 'u' for a release at the given screen point;
    // the default 0 is a frame without pointer action.
    void Frame(char step = 0, const Vector3& at = Vector3::zero) { _run.Frame(step, at); }
    void Frames(int count) { _run.Frames(count); }
    template <class T>
    std::shared_ptr<T> Get() {
        return _run.Scene().Resolve<T>();
    }
    std::size_t Lines(const std::string& part) const { return _run.Lines(part); }

    // Must be declared before the run, which takes its path when it is built and is destroyed
    // first, while the directory object still exists.
    Utils::Testing::TempDir _data;
    Bootstrap::Testing::GameRun _run{_data.Path()};
};

// Follows one slingshot through its whole path: tapped on the street, moved to the slot, fired
// once, and its stone then sent against the cat. Each part depends on the state the one before it
// left.
TEST_F(WeaponItemsInGameTest, TheStreetsItemsLieWithTheirCountsAndATappedSlingshotIsShotFromTheWeaponSlot) {
    struct Case {
        const char* spawnPoint;
        int count;
    };
    for (const Case& c : {Case{"Egg_01", 10}, Case{"PetardParent", 5}, Case{"Slingshot_01", 15}}) {
        engine::GameObject* point = engine::GameObject::Find(c.spawnPoint);
        ASSERT_NE(point, nullptr) << c.spawnPoint;
        // Checked before GetChild(0), so that a spawn point left empty fails with its name instead
        // of reading a missing child.
        ASSERT_GT(point->GetTransform().ChildCount(), 0u) << c.spawnPoint << ": spawned";
        auto* item =
            point->GetTransform().GetChild(0).GetGameObject().GetComponent<Collectables::WeaponCollectable>();
        ASSERT_NE(item, nullptr) << c.spawnPoint;
        EXPECT_TRUE(item->IsWeapon()) << c.spawnPoint;
        EXPECT_EQ(item->BulletsCount(), c.count) << c.spawnPoint;
    }

    engine::GameObject& slingshot =
        engine::GameObject::Find("Slingshot_01")->GetTransform().GetChild(0).GetGameObject();
    // A Ref reads null once its object is destroyed, which lets the test see that the item left
    // the street. The plain reference must not be used after that.
    const engine::Ref<engine::GameObject> tapped(&slingshot);
    auto weapons = Get<IWeaponService>();
    auto inventory = Get<Inventory::IInventoryService>();
    ASSERT_FALSE(weapons->IsWeaponActive().Value());

    Frame('d', engine::Camera::Main()->WorldToScreenPoint(slingshot.GetTransform().Position()));
    // The screen point is worked out anew, since the frame of the press may have moved the item or
    // the camera.
    Frame('u', engine::Camera::Main()->WorldToScreenPoint(slingshot.GetTransform().Position()));
    Frames(120);
    EXPECT_EQ(tapped.Get(), nullptr) << "the item went into the slot";
    EXPECT_TRUE(weapons->IsWeaponActive().Value());
    EXPECT_EQ(Lines("weapon mode on with Slingshot"), 1u);
    // The weapon slot is the first entry of the collectables, the same one WeaponService reads
    // when it logs the bullets left.
    const Inventory::InventoryItemData& slot =
        inventory->Repository().GetInventoryModel().Collectables.front();
    ASSERT_NE(slot.Item, nullptr);
    EXPECT_EQ(slot.Amount, 15);

    // A drag upward from the middle and the release shoot one stone.
    const Vector3 from(270, 380, 0);
    Frame('d', from);
    // Twenty moves of 3 units end at 60, the point where the release below takes place, so the
    // release adds no jump to the aim.
    for (int i = 1; i <= 20; ++i) {
        Frame('m', from + Vector3(0, 3.0f * static_cast<float>(i), 0));
    }
    Frames(10);
    Frame('u', from + Vector3(0, 60, 0));
    Frames(60);
    // The slot held 15 and the shot took one. As 14 remain, weapon mode has no reason to end,
    // which the last check of this part confirms.
    EXPECT_EQ(Lines("WeaponService: shot, 14 left"), 1u);
    EXPECT_EQ(inventory->Repository().GetInventoryModel().Collectables.front().Amount, 14);
    EXPECT_TRUE(weapons->IsWeaponActive().Value());

    // The stone, sent again at the cat's head, hits its ragdoll: the stone's impact lowers the mood.
    Projectiles::SlingshotProjectile* stone = nullptr;
    // The stone may lie in whichever scene is loaded, so all of them are searched. The break
    // leaves only the inner loop; the test of stone in the outer condition ends the search.
    for (std::size_t i = 0; i < engine::SceneManager::SceneCount() && !stone; ++i) {
        for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
            // The argument true includes inactive objects, because the stone may already be
            // switched off after its flight.
            auto found = root->GetComponentsInChildren<Projectiles::SlingshotProjectile>(true);
            if (!found.empty()) {
                stone = found.front();
                break;
            }
        }
    }
    ASSERT_NE(stone, nullptr) << "the shot stone";
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    const Vector3 head = cat.GetTransform().Find("Ragdoll/Head")->Position();
    auto& mood = *Get<Properties::IPropertiesProvider>()->Properties().Get(Properties::PropertyType::Mood);
    // Read after the shot, whose own gain of 0.02 is therefore already included, so the difference
    // below is the impact alone.
    const float before = mood.Level().Value();
    // The stone starts 1.5 in front of the head on the z axis and flies along +z, straight at it.
    stone->Initialize(head + Vector3(0, 0, -1.5f), nullptr);
    stone->LookAt(Vector3::forward);
    stone->MoveInDirection(Vector3::forward);
    Frames(30);
    EXPECT_EQ(Lines("SlingshotProjectile: the stone hit the cat"), 1u) << "past the cat's walking capsule";
    EXPECT_NEAR(mood.Level().Value(), before - 0.05f, 1e-4f);
}

// The gas pipe's blast carries the cat away while a weapon is out: once the cat is back, the HUD is the
// weapon's again, and its unequip button ends weapon mode.
TEST_F(WeaponItemsInGameTest, AfterACatInteractionInWeaponModeTheWeaponsHudIsBackAndItsButtonEndsIt) {
    engine::GameObject& slingshot =
        engine::GameObject::Find("Slingshot_01")->GetTransform().GetChild(0).GetGameObject();
    // Unlike in the test above, one point serves both the press and the release.
    const Vector3 at = engine::Camera::Main()->WorldToScreenPoint(slingshot.GetTransform().Position());
    Frame('d', at);
    Frame('u', at);
    Frames(120);
    auto weapons = Get<IWeaponService>();
    ASSERT_TRUE(weapons->IsWeaponActive().Value());
    // The cast gives null when another screen is on top, so the assertion below also checks that
    // the main screen is the current one.
    auto* screen = dynamic_cast<UI::Root::Screens::MainScreen*>(
        _run.Scene().Resolve<Navigation::Stack::StackNavigator>("GameHorizontalStackNavigator")->Current());
    ASSERT_NE(screen, nullptr);
    engine::Transform& cell = *screen->GetTransform().Find("Inventory/WeaponCell");
    ASSERT_TRUE(cell.GetGameObject().ActiveInHierarchy());

    // The blast's flight, along the gas pipe's path.
    auto* path = engine::GameObject::Find("GasPipe")
                     ->GetComponentInChildren<Locations::Street::Pipe::ExplosionAnimationPath>();
    ASSERT_NE(path, nullptr);
    auto flight = std::make_shared<CatInteractionService::Arguments::PipeInteractionArguments>();
    flight->Path = path->GetPath();
    // The interaction is started without waiting for it: it needs frames to advance, and only the
    // loop below supplies them.
    Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::PipeInteraction>(
            std::make_shared<const std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>>(
                std::vector<std::shared_ptr<CatInteractionService::IInteractionArgument>>{flight}))
        .Forget();
    // Runs until the log shows the cat going idle, for at most 60 x 15 = 900 frames. Advert
    // closing is part of each round.
    for (int i = 0; i < 60 * 15 && Lines("CatInteractionState -> CatIdleState") == 0; ++i) {
        Frame();
        _run.CloseAdvert();
    }
    // Fails when the loop ran out of frames as well as when the change was logged twice.
    ASSERT_EQ(Lines("CatInteractionState -> CatIdleState"), 1u) << "the blast is over";
    Frames(60);
    EXPECT_TRUE(weapons->IsWeaponActive().Value());
    EXPECT_TRUE(cell.GetGameObject().ActiveInHierarchy());
    // The property panel and the weapon's input view take turns: the panel is hidden as long as
    // weapon mode lasts and comes back at the end of the test.
    EXPECT_FALSE(screen->PropertyPanel()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(screen->WeaponInputView()->ActiveInHierarchy());

    engine::Transform& unequip = *cell.Find("Unequip");
    ASSERT_TRUE(unequip.GetGameObject().ActiveInHierarchy());
    const auto corners = dynamic_cast<const engine::ui::RectTransform&>(unequip).GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (0, 0) and (40, 20)
    // would give (20, 10). The result is used directly as the screen point of the tap.
    const Vector3 button = (corners[0] + corners[2]) * 0.5f;
    Frame('d', button);
    Frame('u', button);
    Frames(60);
    EXPECT_FALSE(weapons->IsWeaponActive().Value());
    EXPECT_TRUE(screen->PropertyPanel()->GetGameObject().ActiveInHierarchy());
}

TEST_F(WeaponItemsInGameTest, TheFirecrackerWaitingInTheTrunkJumpsOutShiningAtItsFirstOpeningOnly) {
    auto* car = engine::GameObject::Find("Car")->GetComponent<Locations::Street::Props::Car>();
    engine::Transform& parent = *car->GetTransform().Find("PetardParent");
    ASSERT_GT(parent.ChildCount(), 0u);
    auto* petard = parent.GetChild(0).GetGameObject().GetComponent<Collectables::Petard>();
    ASSERT_NE(petard, nullptr);
    EXPECT_TRUE(petard->GetRigidbody()->IsKinematic()) << "resting in the trunk";
    auto* shine =
        petard->GetTransform().Find("VFX/Shine")->GetGameObject().GetComponent<engine::ParticleSystem>();
    // Taken before the trunk is worked, so the flight is measured against a fixed point.
    const Vector3 landing = car->GetTransform().Find("PetardJumpPoint")->Position();

    car->InteractTrunk();
    EXPECT_EQ(Lines("the firecracker PF_Petard released"), 1u);
    EXPECT_EQ(petard->BulletsCount(), 5);
    EXPECT_TRUE(petard->IsCreated());
    // Gives the jump time to end; only then are the distance to the landing point and the return
    // to physics (no longer kinematic) checked.
    Frames(36);
    EXPECT_LT((petard->GetTransform().Position() - landing).Magnitude(), 0.3f) << "in front of the car";
    EXPECT_FALSE(petard->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(shine->IsPlaying());

    // Two more calls with 70 frames between them work the trunk again, and the count of release
    // lines must still be 1.
    car->InteractTrunk();
    Frames(70);
    car->InteractTrunk();
    Frames(40);
    EXPECT_EQ(Lines("the firecracker PF_Petard released"), 1u) << "once";
    // The flag is set although nobody taps the firecracker here, so the release alone is enough
    // for it.
    EXPECT_TRUE(car->PetardCollected());
}

}  // namespace
}  // namespace game::Weapons
