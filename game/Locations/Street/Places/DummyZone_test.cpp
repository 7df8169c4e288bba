/*
 * Runs the dummy's place through full visits in one scene: a tap opens the visit, handles and the
 * orbit are moved, and the screen's close button ends it. The pose is then read back from a zone
 * started afresh or from the dummy service's records. Each test has its own scene, and within it
 * the records outlive a destroyed zone, so a later zone with the same id can pick them up.
 * MakeDummy has to come first, then Enter, and Leave only while a screen is up.
 */
#include "game/Locations/Street/Places/DummyZone.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Hud/UI/Components/DummyControl/DummyControl.h"
#include "game/Locations/Street/DummyPivot.h"
#include "game/Locations/Street/DummyService.h"
#include "game/Locations/Street/OrbitDummy.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Locations::Street::DummyPivot;
using Locations::Street::DummyPivotType;
using Locations::Street::DummyService;
using Testing::PlaceScene;

class DummyTest : public ::testing::Test {
protected:
    // The id is set before the two frames run, because the place restores the pose stored under
    // its id when it starts. Calling it twice with the default id gives the second dummy the
    // records of the first.
    DummyZone& MakeDummy(const std::string& id = "street/dummy_01", float x = 0.0f) {
        engine::GameObject& object = _scene.Place("PF_Dummy");
        object.GetTransform().SetPosition({x, 0.0f, 0.0f});
        auto* zone = object.GetComponent<DummyZone>();
        zone->SetDummyId(id);
        _scene.Frames(2);
        EXPECT_TRUE(zone->IsReady());
        return *zone;
    }
    // Returns a reference, so a missing handle type throws and ends the test instead of handing
    // back a null pointer.
    static DummyPivot& Pivot(DummyZone& zone, DummyPivotType type) {
        for (DummyPivot* pivot : zone.Pivots()) {
            if (pivot->PivotType() == type) {
                return *pivot;
            }
        }
        throw std::logic_error("no pivot");
    }
    // A world position: it depends on the x given to MakeDummy and on the orbit's turn, so poses
    // are comparable only between dummies placed at the same x.
    static engine::Vector3 Connector(DummyZone& zone, DummyPivotType type) {
        return Pivot(zone, type).ConnectorTransform()->Position();
    }
    // The tap only begins the visit; the three frames let its asynchronous part reach the zone
    // state. A failed ASSERT here returns from this helper alone and the calling test goes on.
    void Enter(DummyZone& zone) {
        zone.OnClick();
        _scene.Frames(3);
        ASSERT_TRUE(zone.InVisit());
        ASSERT_EQ(_scene.gameplay.State(), "InteractionZoneState");
    }
    // Goes through the screen's own close handler, so the exit and the saving run as they do for a
    // player.
    void Leave() {
        ASSERT_NE(_scene.gameplay.Screen(), nullptr);
        _scene.gameplay.Screen()->HandleCloseButtonClick();
        _scene.Frames(2);
    }
    // Null while no screen is up, which is why tests assert on it before use.
    DummyControl* Control() {
        auto* screen = _scene.gameplay.Screen();
        return screen ? screen->DummyControl()->GetComponent<DummyControl>() : nullptr;
    }
    DummyService& Service() { return *_scene.container->Resolve<DummyService>(); }

    // Declared before the scene, so it is built first and destroyed last and covers the scene's
    // setup and teardown.
    engine::LogCapture _log;
    PlaceScene _scene;
};

TEST_F(DummyTest, APoseLeftBehindComesBackAtTheNextStartWithItsTurn) {
    DummyZone& zone = MakeDummy();
    const engine::Vector3 hand = Connector(zone, DummyPivotType::L_HAND);
    Enter(zone);
    Pivot(zone, DummyPivotType::L_HAND).SetPosition(hand + engine::Vector3(-0.4f, 0.5f, 0.0f));
    zone.Orbit()->GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    Leave();
    EXPECT_FALSE(zone.InVisit());
    // The handle's object is hidden outside a visit, yet its connector can still be read, as the
    // next line does.
    EXPECT_FALSE(Pivot(zone, DummyPivotType::L_HAND).GetGameObject().ActiveSelf());
    // Read after both the move and the orbit's turn, since a turn made after the move shifts the
    // hand in the world; the hand's old position plus the offset would not be the final place.
    const engine::Vector3 saved = Connector(zone, DummyPivotType::L_HAND);
    engine::Object::Destroy(&zone.GetGameObject());
    _scene.Frame();

    DummyZone& again = MakeDummy();  // the next start: the same saved records
    // The limit is on a squared length: 1e-6 allows a distance of 0.001.
    EXPECT_NEAR((Connector(again, DummyPivotType::L_HAND) - saved).SqrMagnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR(again.Orbit()->GetTransform().EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(DummyTest, TheResetGoesBackToTheEditorsPoseNotTheSavedOne) {
    DummyZone& first = MakeDummy();
    const engine::Vector3 editor = Connector(first, DummyPivotType::R_FOOT);
    Enter(first);
    Pivot(first, DummyPivotType::R_FOOT).SetPosition(editor + engine::Vector3(0.6f, 0.3f, 0.0f));
    Leave();
    engine::Object::Destroy(&first.GetGameObject());
    _scene.Frame();

    DummyZone& zone = MakeDummy();
    // Proves that the saved pose came back, so the reset has something to undo: the offset (0.6,
    // 0.3) has a squared length of 0.36 + 0.09 = 0.45, well above 0.1.
    EXPECT_GT((Connector(zone, DummyPivotType::R_FOOT) - editor).SqrMagnitude(), 0.1f);
    Enter(zone);
    ASSERT_NE(Control(), nullptr);
    ASSERT_TRUE(static_cast<bool>(Control()->ClickReset));
    // The first visit saved an unturned orbit, so this turn gives the reset an angle to take back
    // to 0.
    zone.Orbit()->GetTransform().SetEulerAngles({0.0f, 50.0f, 0.0f});
    Control()->ClickReset();
    EXPECT_NEAR((Connector(zone, DummyPivotType::R_FOOT) - editor).SqrMagnitude(), 0.0f, 1e-6f);
    EXPECT_NEAR(zone.Orbit()->GetTransform().EulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(DummyTest, TheResetHandlerLeavesTheControlItWasPutOnAtEveryExit) {
    DummyZone& zone = MakeDummy();
    Enter(zone);
    DummyControl* first = Control();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(static_cast<bool>(first->ClickReset));
    // A Ref gives null once the control is destroyed, where the raw pointer would dangle after
    // Leave.
    const engine::Ref<DummyControl> firstControl(first);
    Leave();
    // The screen may be gone with its control; a control that stays has no handler left.
    if (DummyControl* kept = firstControl.Get()) {
        EXPECT_FALSE(static_cast<bool>(kept->ClickReset));
    }

    // The second visit has to put the handler on again, on whichever control its screen brings,
    // and the reset must work from there.
    Enter(zone);
    DummyControl* second = Control();
    ASSERT_NE(second, nullptr);
    const engine::Vector3 editor = Connector(zone, DummyPivotType::BODY);
    Pivot(zone, DummyPivotType::BODY).SetPosition(editor + engine::Vector3(0.3f, 0.0f, 0.0f));
    second->ClickReset();
    EXPECT_NEAR((Connector(zone, DummyPivotType::BODY) - editor).SqrMagnitude(), 0.0f, 1e-6f);
    const engine::Ref<DummyControl> secondControl(second);
    Leave();
    if (DummyControl* kept = secondControl.Get()) {
        EXPECT_FALSE(static_cast<bool>(kept->ClickReset));
    }
}

TEST_F(DummyTest, TwoDummiesKeepTheirPosesApart) {
    DummyZone& a = MakeDummy("street/dummy_a", -2.0f);
    DummyZone& b = MakeDummy("street/dummy_b", 2.0f);
    Enter(a);
    Pivot(a, DummyPivotType::L_FOOT).SetPosition({-2.5f, 0.4f, 0.0f});
    Leave();
    Enter(b);
    Pivot(b, DummyPivotType::L_FOOT).SetPosition({2.5f, 0.9f, 0.0f});
    Leave();
    // Equal handle types under different ids must not overwrite each other, so two dummies give
    // two records.
    ASSERT_EQ(Service().Records().size(), 2u);
    EXPECT_NEAR(Service().GetDummySavingPivotPosition("street/dummy_a", DummyPivotType::L_FOOT)->y, 0.4f,
                1e-4f);
    EXPECT_NEAR(Service().GetDummySavingPivotPosition("street/dummy_b", DummyPivotType::L_FOOT)->y, 0.9f,
                1e-4f);
    // Saving again updates in place: one record per id, one entry per handle type.
    Enter(a);
    Leave();
    EXPECT_EQ(Service().Records().size(), 2u);
    // Saving appended to the first save would show up here as 18 entries instead of 9.
    EXPECT_EQ(Service().Records()[0].pivotPositions.size(), 9u);
    // An unknown id gives an empty optional, not a zero position that could pass for a saved pose.
    EXPECT_FALSE(Service().GetDummySavingPivotPosition("street/none", DummyPivotType::BODY).has_value());
    EXPECT_FALSE(Service().GetDummySavingOrbitEulerAngle("street/none").has_value());
}

TEST_F(DummyTest, ASavedPoseWithoutAHandleTypeLeavesThatHandleWhereItIs) {
    DummyZone& first = MakeDummy();
    const engine::Vector3 editorHand =
        Pivot(first, DummyPivotType::R_HAND).ConnectorTransform()->LocalPosition();
    // Saved straight through the service with one handle, so the record lacks the hand. No visit
    // is opened, so no exit writes a full pose over it.
    Service().SaveDummy("street/dummy_01", {0, 10, 0}, {&Pivot(first, DummyPivotType::BODY)});
    engine::Object::Destroy(&first.GetGameObject());
    _scene.Frame();
    DummyZone& zone = MakeDummy();
    // On the dummy (which turns with its saved angles), the unsaved hand stays where the editor put it.
    EXPECT_NEAR((Pivot(zone, DummyPivotType::R_HAND).ConnectorTransform()->LocalPosition() - editorHand)
                    .SqrMagnitude(),
                0.0f, 1e-6f);
    EXPECT_NEAR(zone.Orbit()->GetTransform().EulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(DummyTest, DraggingAHandleNeverTurnsTheDummy) {
    DummyZone& zone = MakeDummy();
    Enter(zone);
    Locations::Street::OrbitDummy& orbit = *zone.Orbit();
    // The same two steps run under both states of this flag, so the flag alone explains the
    // different angle.
    Service().SetPivotConnectState(true);
    orbit.Step(true, true, 0.5f);
    orbit.Step(false, true, 0.25f);
    EXPECT_NEAR(orbit.GetTransform().EulerAngles().y, 0.0f, 1e-3f);
    Service().SetPivotConnectState(false);
    orbit.Step(true, true, 0.5f);
    // The pointer goes from 0.5 to 0.25 of the screen, and 45 degrees for a quarter means 180
    // degrees for the full width.
    orbit.Step(false, true, 0.25f);  // a quarter of the screen to the left: 45 degrees
    EXPECT_NEAR(orbit.GetTransform().EulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(DummyTest, ARefusedTapShakesTheCatAndDoesNotMoveIt) {
    DummyZone& zone = MakeDummy();
    _scene.activity->Refuse = true;
    engine::Transform& cat = _scene.gameplay.cat.cat->GetTransform();
    // Three units from the dummy at x = 0, so a cat that walked over despite the refusal would be
    // noticed.
    cat.SetPosition({3.0f, 0.0f, 0.0f});
    zone.OnClick();
    _scene.Frames(2);
    EXPECT_FALSE(zone.InVisit());
    EXPECT_EQ(_scene.animations->Count(Cat::CatAnimation::NEGATIVE_FEEDBACK), 1);
    EXPECT_NEAR(cat.Position().x, 3.0f, 0.05f);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
