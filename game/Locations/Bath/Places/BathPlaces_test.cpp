// The bathroom's toilet, urinal and door places in their shipped templates, over the real cat, the real
// gameplay state machine and zone collector, and the real toilet service.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Bath/Common/ToiletService.h"
#include "game/Locations/Bath/Places/DoorInteractableObject.h"
#include "game/Locations/Bath/Places/ToiletCatInteractableObject.h"
#include "game/Locations/Bath/Places/UrinalCatInteractableObject.h"
#include "game/Locations/Bath/Props/BrokenToilet.h"
#include "game/Locations/Bath/Props/Cabin.h"
#include "game/Locations/Bath/Props/Urinal.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Cat::CatAnimation;
using Testing::PlaceScene;

// Sets up the scene the tests share: the cat's place scene, a child container holding the toilet
// service, and templates spawned into that container. The tests call Interact directly, step the
// scene by frames or seconds, and then read the gameplay state, the cat, the camera and the toilet
// need.
class BathPlacesTest : public ::testing::Test {
protected:
    BathPlacesTest() {
        // Bound and started before any Spawn, since the templates are instantiated into this
        // container.
        bath->BindInterfacesAndSelfTo<Locations::Bath::Common::ToiletService,
                                      Locations::Bath::Common::IToiletService>()
            .AsSingle();
        bath->Start();
        toilets = bath->Resolve<Locations::Bath::Common::ToiletService>();
        scene.Seconds(0.5f);  // the cat settles
    }
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position) {
        engine::GameObject& object =
            UI::Testing::InstantiateInto(*scene.gameplay.cat.assets.LoadTemplate(key), *bath);
        // Positioned before the frames that start the object, so its Start already runs in the
        // final place.
        object.GetTransform().SetPosition(position);
        scene.Frames(2);  // started, and the cat found
        return object;
    }
    engine::Transform& Cat() { return scene.gameplay.cat.cat->GetTransform(); }
    engine::Vector3 CameraPosition() { return scene.gameplay.cat.stage.Camera->GetTransform().Position(); }
    float ToiletNeed() { return scene.needs->Toilet->Level().Value(); }
    static int Layer(const char* name) { return engine::LayerMask::NameToLayer(name); }

    // Declaration order matters: bath is created from scene's container, so scene must come first.
    // Destruction runs in reverse, so bath is released before scene, and the log capture outlives
    // both.
    engine::LogCapture log;
    PlaceScene scene;
    std::shared_ptr<engine::DiContainer> bath = scene.container->CreateChild();
    std::shared_ptr<Locations::Bath::Common::ToiletService> toilets;
};

// Follows a whole visit: three frames cover the entry, with the collider off and the cat exactly
// on SitPoint, and 7.6 s outlast the sitting. By then FinishInteraction has cleared the cancel
// flag, and the end of InteractAsync has given the collider back.
TEST_F(BathPlacesTest, TheToiletSeatsTheCatInTheInteractionStateAndItsFinishFillsTheNeed) {
    engine::GameObject& object = Spawn("PF_Toilet", {-3.5f, 0.35f, 1.7f});
    auto* place = object.GetComponent<ToiletCatInteractableObject>();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(object.Layer(), Layer("Interactable"));
    const engine::Vector3 start = Cat().Position();
    place->Interact();
    scene.Frames(3);
    EXPECT_EQ(scene.gameplay.State(), "InteractionZoneState");
    EXPECT_FALSE(place->Collider()->Enabled());
    EXPECT_TRUE(place->CanCancelInteraction());
    const engine::Transform* camera = object.GetTransform().Find("CameraPoint");
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR((CameraPosition() - camera->Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_EQ((Cat().Position() - object.GetTransform().Find("SitPoint")->Position()).Magnitude(), 0.0f);
    EXPECT_EQ(scene.animations->Played.back(), CatAnimation::TOILET);
    scene.Seconds(7.6f);
    EXPECT_FLOAT_EQ(ToiletNeed(), 1.0f);
    EXPECT_FALSE(place->CanCancelInteraction());
    EXPECT_TRUE(place->Collider()->Enabled());
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_NEAR((Cat().Position() - start).Magnitude(), 0.0f, 0.05f);
}

// A broken toilet takes the other branch of InteractAsync, which opens no visit: the collider
// stays on and the need keeps its starting 0.2.
TEST_F(BathPlacesTest, ABrokenToiletShakesTheCatsHeadWithoutZoomOrInteractionState) {
    engine::GameObject& object = Spawn("PF_BrokenToilet", {-4.9f, 0.35f, 1.7f});
    ASSERT_TRUE(object.GetComponent<Locations::Bath::Props::BrokenToilet>()->IsBroken());
    auto* place = object.GetComponent<ToiletCatInteractableObject>();
    const engine::Vector3 camera = CameraPosition();
    place->Interact();
    scene.Frames(3);
    EXPECT_EQ(scene.animations->Played.back(), CatAnimation::NEGATIVE_FEEDBACK);
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_TRUE(place->Collider()->Enabled());
    // The camera is compared exactly after a full second, so a zoom that began late would show as
    // well.
    scene.Seconds(1.0f);
    EXPECT_EQ(CameraPosition(), camera);
    EXPECT_EQ(scene.animations->Count(CatAnimation::TOILET), 0);
    EXPECT_FLOAT_EQ(ToiletNeed(), 0.2f);
}

TEST_F(BathPlacesTest, ACabinsToiletIsOfferedOnlyWhileTheDoorsAreOpenAndLeavingOpensAClosedCabin) {
    toilets->SetDraw(1.5f, 0);  // no man today
    engine::GameObject& root = Spawn("PF_ToiletCabin", {2.0f, 0.0f, 1.4f});
    auto* cabin = root.GetComponent<Locations::Bath::Props::Cabin>();
    auto* place = root.GetComponentInChildren<ToiletCatInteractableObject>();
    ASSERT_NE(place, nullptr);
    ASSERT_TRUE(cabin->IsClosed().Value());
    // The closed cabin withdraws its toilet by layer alone, which is why the collider is still on.
    EXPECT_EQ(place->GetGameObject().Layer(), Layer("Default"));
    EXPECT_TRUE(place->Collider()->Enabled());
    // True opens the doors and false shuts them; 0.6 s is enough for IsClosed to change.
    cabin->DoorsInteraction(true);
    scene.Seconds(0.6f);
    ASSERT_FALSE(cabin->IsClosed().Value());
    EXPECT_EQ(place->GetGameObject().Layer(), Layer("Interactable"));

    place->Interact();
    scene.Frames(3);
    ASSERT_EQ(scene.gameplay.State(), "InteractionZoneState");
    cabin->DoorsInteraction(false);  // the doors shut behind the cat
    scene.Seconds(0.6f);
    ASSERT_TRUE(cabin->IsClosed().Value());
    ASSERT_NE(scene.gameplay.Screen(), nullptr);
    // The button ends the state while the cat still sits. Exit then finds the cabin closed, starts
    // opening its doors and cancels the interaction, so the need is never filled.
    scene.gameplay.Screen()->HandleCloseButtonClick();
    scene.Frames(2);
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_FLOAT_EQ(ToiletNeed(), 0.2f) << "cancelled: the need stays";
    // Exit only starts the doors; they need this time to open, and the layer follows IsClosed.
    scene.Seconds(0.6f);
    EXPECT_FALSE(cabin->IsClosed().Value());
    EXPECT_EQ(place->GetGameObject().Layer(), Layer("Interactable"));
    EXPECT_TRUE(place->Collider()->Enabled());
}

TEST_F(BathPlacesTest, AManInTheCabinKeepsItsToiletsColliderOff) {
    // Set before Spawn, because WatchCabin looks for a man while the toilet starts. A draw of 0.3
    // puts him in the cabin, where 1.5 in the test above leaves it empty.
    toilets->SetDraw(0.3f, 0);
    engine::GameObject& root = Spawn("PF_ToiletCabin", {2.0f, 0.0f, 1.4f});
    ASSERT_TRUE(root.GetComponent<Locations::Bath::Props::Cabin>()->ManInCabin());
    EXPECT_FALSE(root.GetComponentInChildren<ToiletCatInteractableObject>()->Collider()->Enabled());
}

TEST_F(BathPlacesTest, TheUrinalStandsTheCatThereDirtiesItsWaterAndGivesItsColliderBack) {
    engine::GameObject& object = Spawn("PF_Urinal", {0.5f, 0.9f, 2.3f});
    auto* place = object.GetComponent<UrinalCatInteractableObject>();
    auto* urinal = object.GetComponent<Locations::Bath::Props::Urinal>();
    ASSERT_NE(place, nullptr);
    const engine::Vector3 start = Cat().Position();
    place->Interact();
    scene.Frames(3);
    EXPECT_EQ(scene.gameplay.State(), "InteractionZoneState");
    EXPECT_FALSE(place->Collider()->Enabled());
    EXPECT_EQ((Cat().Position() - object.GetTransform().Find("StayPoint")->Position()).Magnitude(), 0.0f);
    // Pee is the first of the two actions handed to the urinal interaction, so the water is dirty
    // within three frames, long before the finish.
    EXPECT_TRUE(urinal->IsWaterDirty());
    EXPECT_EQ(urinal->GetEffectType(), InteractableObjectsBase::EffectType::Dirt);
    // Just past the 5 s stay, so the finishing action has run and the need is full.
    scene.Seconds(5.1f);
    EXPECT_FLOAT_EQ(ToiletNeed(), 1.0f);
    EXPECT_TRUE(place->Collider()->Enabled());
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_NEAR((Cat().Position() - start).Magnitude(), 0.0f, 0.05f);
}

TEST_F(BathPlacesTest, ADoorDropSwitchesToItsTargetAtOnceEvenWhileSwitchesAreLocked) {
    engine::GameObject& object = Spawn("PF_BathExitDoor", {-5.6f, 1.1f, 2.38f});
    auto* place = object.GetComponent<DoorInteractableObject>();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(object.Layer(), Layer("Interactable"));
    auto& location = *scene.gameplay.cat.location;
    // The lock would hold back an ordinary switch; the door has to load its target regardless.
    location.ChangeAllowed = false;
    place->Interact();
    // No frame is stepped after Interact, so the load must already be recorded when it returns.
    EXPECT_EQ(location.Loads, std::vector<GameLocations::LocationType>{GameLocations::LocationType::MALL});
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
