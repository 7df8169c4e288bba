/*
 * Drives the finder through whole drags: a press, drag steps and a release go to the scene's
 * rigidbody connector, and the tests read back the outline of a place, the cat's over-interactable
 * flag and the place the finder holds. The finder lives in a child container, where a scripted
 * flag answers whether the finger is still. The helpers share that flag and one finger position,
 * so a test calls PickUp first and then combines Step, Still and Release. Places are set up and
 * given two frames before the cat is picked up.
 */
#include "game/World/CatInteractableObjectsBase/CatInteractableFinder.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Street/Places/SwingZone.h"
#include "game/Locations/Street/Places/TrampolineCatInteractableObject.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/InputRelated/InputData.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::CatInteractableObjectsBase {
namespace {

using InputRelated::InputData;
using InputRelated::InputTriggerType;
using Testing::PlaceScene;

// Whether the finger is nearly still, as the test says; the real input processor drives the cat.
class ScriptedStillness final : public Cat::ICatInputProcessor {
public:
    // Neither event is raised and the pointer calls are dropped, so CanInteract is all that this
    // fake tells the finder.
    engine::Event<const engine::Vector3&>& OnPointerUp() override { return _up; }
    engine::Event<const engine::Vector3&, const engine::Vector3&>& OnPointerDrag() override { return _drag; }
    void PointerDown(const engine::Vector3&, engine::Rigidbody*) override {}
    void PointerDrag(const engine::Vector3&, const engine::Vector3&) override {}
    void PointerUp(const engine::Vector3&, engine::Rigidbody*) override {}
    bool CanInteract() const override { return Still; }
    bool Still = false;

private:
    engine::Event<const engine::Vector3&> _up;
    engine::Event<const engine::Vector3&, const engine::Vector3&> _drag;
};

// The dragged cat over the street's trampoline and swing, with the finder of the game scene.
class CatInteractableFinderTest : public ::testing::Test {
protected:
    // The stillness is bound before the finder is instantiated, so that injection finds it.
    // Binding it in the child container leaves the scene's own processor in place for the cat.
    CatInteractableFinderTest() {
        engine::GameObject& object = engine::GameObject::Create("CatInteractableFinder");
        finderContainer->Bind<Cat::ICatInputProcessor>().FromInstance(stillness);
        finderContainer->Start();
        finder = &finderContainer->InstantiateComponent<CatInteractableFinder>(object);
        finder->SetNeedLayerMask(engine::LayerMask::GetMask({"Interactable"}));
        scene.Frames(2);
    }

    TrampolineCatInteractableObject& Trampoline(float x) {
        engine::GameObject& object = scene.Place("PF_Trampoline");
        object.GetTransform().SetPosition({x, 0.0f, 2.0f});
        return *object.GetComponent<TrampolineCatInteractableObject>();
    }
    SwingZone& Swing(float x) {
        engine::GameObject& object = scene.Place("PF_Swing");
        object.GetTransform().SetPosition({x, 0.0f, 2.0f});
        return *object.GetComponent<SwingZone>();
    }
    // A place without an outline counts as not outlined, so a false answer alone proves little;
    // the tests pair it with a true one for the same place.
    static bool Outlined(ICatInteractable& place) {
        return place.InteractableOutline() && place.InteractableOutline()->OntlineVisibility().Value();
    }
    Cat::PropsInteraction::IRigidbodyConnectorService& connector() {
        return *scene.container->Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    }
    Cat::Testing::CatTestScene& cat() { return scene.gameplay.cat; }
    engine::Vector3 Finger() const { return _finger; }

    // Picks the cat up by its body and drags it up into the drag state.
    void PickUp() {
        engine::Rigidbody& body = cat().BodyOf(Cat::BodyPartType::Body);
        // The finger starts exactly at the body, so the steps are offsets from there: the first
        // one lifts it 1.3 above the pressed point.
        _finger = body.Position();
        connector().HandleInput(InputData(InputTriggerType::PointerDown, _finger, &body));
        Step({0.0f, 1.3f, 0.0f});
        Step({0.0f, 0.0f, 0.0f});
        scene.Frame();
        ASSERT_EQ(cat().State(), "CatDragState");
    }
    // One drag step of the finger, then a frame.
    void Step(const engine::Vector3& by) {
        // Cleared before the input and the frame, so a step counts as movement even right after
        // Still.
        stillness->Still = false;
        _finger = _finger + by;
        connector().HandleInput(InputData(InputTriggerType::Drag, _finger, nullptr));
        scene.Frame();
    }
    // The finger held still until the drag body rests under it.
    void Still() {
        // The shift of 0.001 gives the connector one more drag input at a new position. The flag
        // stays set until the next Step, so a Release that follows directly is a release at rest.
        _finger = _finger + engine::Vector3{0.001f, 0.0f, 0.0f};
        connector().HandleInput(InputData(InputTriggerType::Drag, _finger, nullptr));
        stillness->Still = true;
        scene.Frame();
    }
    // The cat's root moved under the finger to x (the cast starts at the pressed body).
    void MoveCatTo(float x) {
        const engine::Vector3 root = cat().cat->GetTransform().Position();
        // Only x changes, and _finger is not updated: the next Still sends the old finger position
        // plus 0.001.
        cat().cat->GetTransform().SetPosition({x, root.y, root.z});
    }
    void Release() { connector().HandleInput(InputData(InputTriggerType::PointerUp, _finger, nullptr)); }

    engine::LogCapture log;
    // Declared above finderContainer, which is created from this scene's container, and below the
    // log, which therefore outlives the scene.
    PlaceScene scene;
    std::shared_ptr<engine::DiContainer> finderContainer = scene.container->CreateChild();
    std::shared_ptr<ScriptedStillness> stillness = std::make_shared<ScriptedStillness>();
    CatInteractableFinder* finder = nullptr;
    engine::Vector3 _finger;
};

TEST_F(CatInteractableFinderTest, APlaceIsOutlinedOnlyInFramesWhereTheFingerIsNearlyStill) {
    TrampolineCatInteractableObject& trampoline = Trampoline(0.0f);
    scene.Frames(2);
    PickUp();
    EXPECT_TRUE(finder->IsActiveFinder());
    Step({0.3f, 0.0f, 0.0f});
    EXPECT_FALSE(Outlined(trampoline));
    EXPECT_FALSE(cat().cat->OverInteractable());
    Still();
    EXPECT_TRUE(Outlined(trampoline));
    EXPECT_TRUE(cat().cat->OverInteractable());
    EXPECT_EQ(finder->FoundInteractable(), &trampoline);
    // The step ends the stillness, and its single frame has to drop both the outline and the found
    // place.
    Step({0.5f, 0.0f, 0.0f});
    EXPECT_FALSE(Outlined(trampoline));
    EXPECT_EQ(finder->FoundInteractable(), nullptr);
}

TEST_F(CatInteractableFinderTest, AReleaseWhileMovingUsesNoPlaceAndTheCatFalls) {
    Trampoline(0.0f);
    scene.Frames(2);
    int interacted = 0;
    scene.interactions().CatInteracted().Add([&] { ++interacted; });
    PickUp();
    Step({0.3f, 0.0f, 0.0f});
    // The last Step left the stillness flag false, so this release comes from a moving finger.
    Release();
    scene.Frame();
    EXPECT_FALSE(finder->IsActiveFinder());
    EXPECT_EQ(interacted, 0);
    EXPECT_NE(cat().State(), "CatInteractionState");
}

TEST_F(CatInteractableFinderTest, AReleaseWhileStillHandsTheCatToThePlace) {
    Trampoline(0.0f);
    scene.Frames(2);
    int interacted = 0;
    scene.interactions().CatInteracted().Add([&] { ++interacted; });
    PickUp();
    Still();
    Release();
    scene.Frames(3);
    EXPECT_EQ(interacted, 1);
    EXPECT_FALSE(cat().cat->OverInteractable()) << "cleared after the release";
}

TEST_F(CatInteractableFinderTest, ABrokenRideIsOutlinedAndReceivesTheDropWhileTheCatFalls) {
    // The broken flag and the repair timer are stored before the trampoline is placed, so that it
    // comes up broken. The timer lies 600 s ahead, while the test plays little more than 3.3 s, so
    // it does not run out meanwhile.
    scene.saving->GetPackage(BreakableCatInteractableObject::IS_BROKEN_PREFIX_KEY.Child("Trampoline"), false)
        ->SetItem(true);
    scene.timers->Store("trampolineRepairTimer", engine::DateTime::UtcNow().AddSeconds(600));
    TrampolineCatInteractableObject& trampoline = Trampoline(0.0f);
    scene.Frames(2);
    ASSERT_TRUE(trampoline.IsBroken());
    PickUp();
    Still();
    EXPECT_TRUE(Outlined(trampoline));
    // Outline and flag part here: the broken place is marked, yet the cat is not told that it is
    // over an interactable, and 0.3 s after the release it is falling.
    EXPECT_FALSE(cat().cat->OverInteractable());
    Release();
    scene.Seconds(0.3f);
    EXPECT_EQ(cat().State(), "CatFallState");
    scene.Seconds(3.0f);
    EXPECT_NE(scene.Modal(), nullptr) << "the broken ride offers its repair";
}

TEST_F(CatInteractableFinderTest, MovingFromOnePlaceToAnotherSwitchesTheOutlinesInOneFrame) {
    TrampolineCatInteractableObject& trampoline = Trampoline(0.0f);
    SwingZone& swing = Swing(4.0f);
    scene.Frames(2);
    PickUp();
    Still();
    ASSERT_TRUE(Outlined(trampoline));
    MoveCatTo(4.0f);
    // MoveCatTo runs no frame, so the one frame inside Still is the only one in which the old
    // outline can go off and the new one come on.
    Still();
    EXPECT_FALSE(Outlined(trampoline));
    EXPECT_TRUE(Outlined(swing));
    EXPECT_EQ(finder->FoundInteractable(), &swing);
    // The swing goes before the scene: its controller's disable asks the cat, which is gone at teardown.
    engine::Object::Destroy(swing.GetGameObject());
    scene.Frame();
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
