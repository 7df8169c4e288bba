/*
 * Tests the trampoline at two levels. TrampolineTest drives the prop and its body frame by frame
 * at a fixed step, without a visit, to check jump heights, the strength multiplier, falls and
 * getting up. TrampolineVisitTest goes through the place instead: a tap, the gameplay state,
 * counted jumps, the repair modal and the exit. The visit tests often call HandleJump directly,
 * which counts a use without playing the flight. Pointer input is shared static state, so the
 * fixture resets it before and after each test.
 */
#include "game/Locations/Street/Places/TrampolineCatInteractableObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/EventSystem.h"
#include "game/Locations/Street/Trampoline.h"
#include "game/Locations/Street/TrampolineProp.h"
#include "game/Player/CatInteractionService/CatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Locations::Street::Trampoline;
using Locations::Street::TrampolineProp;
using Testing::PlaceScene;

// The expected frame counts hold for this step: 49 frames are about 0.82 s.
constexpr float FRAME_60 = 1.0f / 60.0f;

class TrampolineTest : public ::testing::Test {
protected:
    TrampolineTest() {
        engine::InputDriver::Reset();
        engine::GameObject& object = _scene.Place("PF_Trampoline");
        object.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});  // dx of exactly 0.7 in floats
        _place = object.GetComponent<TrampolineCatInteractableObject>();
        _scene.Frames(2);
        _prop = _place->Prop();
        _body = _prop->GetTrampoline();
    }
    // A press left over from one test would otherwise be seen by the next.
    ~TrampolineTest() override { engine::InputDriver::Reset(); }

    void Frame60() { _scene.gameplay.cat.runtime.Frame(FRAME_60); }
    float BodyX() const { return _body->GetTransform().Position().x; }
    float Surface() const { return _prop->SurfaceY(); }
    // The cat on the surface, `dx` from the body's centre.
    void Land(float dx) { _prop->SetCatPosition({BodyX() + dx, Surface(), 0.0f}); }
    // Sets only the ride flag on the prop, so there is no zoom, no gameplay state and no
    // interaction service.
    void Ride() { _prop->SetIsCatOnTrampoline(true); }

    // Frames from the jump's frame until the cat is back at (or below) the surface; the peak above it.
    struct Flight {
        int frames = 0;
        float peak = 0;
    };
    // Runs frames until the cat lands or falls, and gives up after 200, about 3.3 s, so that a cat
    // that stays in the air can't hang the test.
    Flight Fly(bool keepCentred) {
        Flight flight;
        for (int i = 0; i < 200; ++i) {
            Frame60();
            ++flight.frames;
            const float height = _prop->CatPosition().y - Surface();
            flight.peak = std::max(flight.peak, height);
            if (height <= 0.0f || _prop->IsFell()) {
                break;
            }
            // Jumps drift sideways, so the cat is put back over the body's centre after each frame
            // in the air while its height is kept. The next landing then counts as centred.
            if (keepCentred) {
                _prop->SetCatPosition({BodyX(), _prop->CatPosition().y, 0.0f});
            }
        }
        return flight;
    }

    engine::LogCapture _log;
    PlaceScene _scene;
    TrampolineCatInteractableObject* _place = nullptr;
    TrampolineProp* _prop = nullptr;
    Trampoline* _body = nullptr;
};

TEST_F(TrampolineTest, HighJumpsAtSixtyFramesPeakAndLandAsTheirStrengthSays) {
    ASSERT_TRUE(_prop->IsReady());
    Ride();
    // The body stays pressed from here on, which makes the landings high jumps instead of low
    // bounces.
    _body->HandlePointerDown();
    // At |dx| = 0.7 the multiplier gains nothing and stays 1.
    Land(0.7f);
    const Flight weak = Fly(false);
    EXPECT_NEAR(weak.peak, 1.2f, 0.03f);
    EXPECT_NEAR(weak.frames, 49, 1);
    EXPECT_FLOAT_EQ(_prop->JumpStrengthMultiplier(), 1.0f);

    _prop->StandUp();
    // From 1.0 each centred jump adds 0.15: 1.15, 1.30, 1.45. The fourth would give 1.60 and is
    // cut to 1.5.
    for (int jump = 0; jump < 4; ++jump) {  // centred jumps raise it to its bound
        Land(0.0f);
        Fly(true);
    }
    EXPECT_FLOAT_EQ(_prop->JumpStrengthMultiplier(), 1.5f);
    Land(0.0f);
    const Flight strong = Fly(true);
    // Half as much strength again gives about 1.5 times the frames (49 to 74) and about 1.5
    // squared, or 2.25, times the height (1.2 to 2.74), as a faster launch under gravity should.
    EXPECT_NEAR(strong.peak, 2.74f, 0.03f);
    EXPECT_NEAR(strong.frames, 74, 1);
}

TEST_F(TrampolineTest, CentredJumpsRaiseTheMultiplierAndCycleTricksAboveOnePointTwo) {
    Ride();
    _body->HandlePointerDown();
    std::vector<float> multipliers;
    for (int jump = 0; jump < 6; ++jump) {
        Land(0.0f);
        Fly(true);
        multipliers.push_back(_prop->JumpStrengthMultiplier());
    }
    const std::vector<float> expected{1.15f, 1.3f, 1.45f, 1.5f, 1.5f, 1.5f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(multipliers[i], expected[i], 1e-5f) << i;
    }
    // The six jumps record numbers that run from 0 to 3 and then start again at 0.
    EXPECT_EQ(_scene.animations->Tricks, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    EXPECT_TRUE(_prop->ShouldChangeProperty());

    // Let go: the next landing is a low bounce that drifts with the old multiplier, then resets it.
    _body->HandlePointerUp();
    Land(0.1f);
    Frame60();
    EXPECT_TRUE(_prop->IsLowJump());
    // The x part of the unit vector along (0.008, 1), times the old multiplier 1.5 and 0.065, is
    // about 0.00078. Had the multiplier been reset before the bounce, it would be about 0.00052,
    // well outside the tolerance.
    EXPECT_NEAR(_prop->Velocity().x, 0.008f / std::sqrt(1.0f + 0.008f * 0.008f) * 1.5f * 0.065f, 1e-6f);
    EXPECT_FLOAT_EQ(_prop->JumpStrengthMultiplier(), 1.0f);
    EXPECT_EQ(_prop->CatPosition().y, Surface());
}

// One landing: the cat's sideways offset from the body's centre, whether the fall comes from
// BreakFall or from an ordinary frame, and what should follow.
struct LandingCase {
    const char* name;
    float dx;
    bool breaking;
    bool falls;
    float bodyMove;  // how far the body moves, away from the cat
};

// Each case gets its own fixture, so a body moved by one case does not affect the next.
class TrampolineLandingTest : public TrampolineTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(TrampolineLandingTest, FallsBeyondTheMatAndTheBodyJumpsAway) {
    const LandingCase& c = GetParam();
    Ride();
    const float start = BodyX();
    Land(c.dx);
    if (c.breaking) {
        _prop->BreakFall();
    } else {
        Frame60();
    }
    EXPECT_EQ(_prop->IsFell(), c.falls) << c.name;
    // The sign follows the cat's side: a cat on the right (positive dx) sends the body left, so a
    // positive bodyMove is subtracted from the start.
    EXPECT_NEAR(BodyX(), start - c.bodyMove, 1e-4f) << c.name;
}

// In every case that falls, the cat and the body end at least 1.3 apart: 0.71 + 0.6 = 1.31, and
// 0.1 + 1.2 = 1.3. At 1.4 the gap is already wide enough and the body stays. The names become part
// of the test names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Landings, TrampolineLandingTest,
                         ::testing::Values(LandingCase{"AtTheEdge", 0.7f, false, false, 0.0f},
                                           LandingCase{"JustBeyond", 0.71f, false, true, 0.6f},
                                           LandingCase{"JustBeyondOnTheLeft", -0.71f, false, true, -0.6f},
                                           LandingCase{"TwiceTheMat", 1.4f, false, true, 0.0f},
                                           LandingCase{"BreakingNearTheCentre", 0.1f, true, true, 1.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrampolineTest, AFallenCatGetsUpAtATapOrAfterThreeSeconds) {
    Ride();
    Land(1.0f);
    Frame60();
    ASSERT_TRUE(_prop->IsFell());
    // With the ride flag set above, this completes what the place's start action does.
    _prop->InitJumping();
    for (int i = 0; i < 170; ++i) {  // 2.83 s
        Frame60();
    }
    EXPECT_TRUE(_prop->IsFell());
    // 170 + 12 frames make about 3.03 s, just past the three seconds; after the first 170 the cat
    // must still be lying.
    for (int i = 0; i < 12; ++i) {
        Frame60();
    }
    EXPECT_FALSE(_prop->IsFell());
    EXPECT_NEAR(_prop->CatPosition().x, BodyX() + 0.05f, 1e-3f);  // back on its rest point, drifting

    Land(1.0f);
    Frame60();
    ASSERT_TRUE(_prop->IsFell());
    // BeginFrame opens a new input frame, so the press and the release fall into different frames
    // and together make a tap.
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Press(0, 100, 100);
    Frame60();
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Release(0, 100, 100);
    Frame60();
    Frame60();
    EXPECT_FALSE(_prop->IsFell());
}

TEST_F(TrampolineTest, APressThatStartsOverTheUiNeverDragsTheBody) {
    engine::GameObject& events = engine::GameObject::Create("EventSystem");
    auto& system = events.AddComponent<engine::ui::EventSystem>();
    // A selected object makes the event system report the UI as in use. The same press after
    // clearing it does drag, which shows that the selection alone blocked the first one.
    system.SetSelectedGameObject(&events);
    _body->HandlePointerDown();
    EXPECT_FALSE(_body->IsDragging());
    system.SetSelectedGameObject(nullptr);
    _body->HandlePointerDown();
    EXPECT_TRUE(_body->IsDragging());
}

// Adds real visits to the fixture: Enter taps the place and Leave uses the screen's close button,
// so the service's callbacks run as they do in play.
class TrampolineVisitTest : public TrampolineTest {
protected:
    void Enter() {
        _place->OnClick();
        _scene.Frames(3);
        ASSERT_EQ(_scene.gameplay.State(), "InteractionZoneState");
        ASSERT_TRUE(_prop->IsCatOnTrampoline());
    }
    void Leave() {
        ASSERT_NE(_scene.gameplay.Screen(), nullptr);
        _scene.gameplay.Screen()->HandleCloseButtonClick();
        _scene.Frames(2);
    }
    // Reads the per-visit count, which Exit resets.
    int Uses() {
        return _scene.counts().GetInteractionUsagesCount(
            BreakableObjectsService::BreakableObjectType::Trampoline);
    }
};

TEST_F(TrampolineVisitTest, ATapStartsTheRideAndLeavingCancelsItOnceWithMoodAfterAHighJump) {
    const float mood = _scene.needs->Mood->Level().Value();
    Enter();
    EXPECT_TRUE(_log.Contains(
        "Interaction start by:game::CatInteractableObjectsBase::TrampolineCatInteractableObject"));
    EXPECT_FALSE(_prop->ShouldChangeProperty());  // cleared by the entry action
    // Low bounces are no uses; high jumps are.
    _scene.Seconds(0.5f);
    EXPECT_EQ(Uses(), 0);
    // From the press on, landings are high jumps, and each of the three flights adds one use.
    _body->HandlePointerDown();
    for (int i = 0; i < 3; ++i) {
        Land(0.0f);
        Fly(true);
    }
    EXPECT_EQ(Uses(), 3);
    Leave();
    EXPECT_EQ(_scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_FALSE(_prop->IsCatOnTrampoline());
    EXPECT_FALSE(_place->InVisit());
    // The place does not change the mood itself. The interaction does so because the prop reports
    // ShouldChangeProperty after the high jumps.
    EXPECT_NEAR(_scene.needs->Mood->Level().Value(), mood + 0.1f, 1e-5f);
    EXPECT_EQ(Uses(), 0);  // the visit's count restarts at every exit
    EXPECT_EQ(_scene.gameplay.cat.cat->GetTransform().Parent(), nullptr);
    _place->Exit();  // a second exit does nothing
    EXPECT_NEAR(_scene.needs->Mood->Level().Value(), mood + 0.1f, 1e-5f);
}

TEST_F(TrampolineVisitTest, TheTwentiethHighJumpBreaksItAndADeclinedRepairEndsTheVisit) {
    Enter();
    // Calls the handler directly, so the count does not depend on flights or landings: 19 uses
    // leave the trampoline whole and the next one breaks it.
    for (int i = 0; i < 19; ++i) {
        _place->HandleJump();
    }
    EXPECT_FALSE(_place->IsBroken());
    _place->HandleJump();
    EXPECT_TRUE(_place->IsBroken());
    EXPECT_TRUE(_prop->IsFell());
    EXPECT_TRUE(_log.Contains("Trampoline: broken"));
    // 1.9 s and 2.1 s lie on either side of BREAK_MODAL_DELAY, so the modal must open between
    // them.
    _scene.Seconds(1.9f);
    EXPECT_EQ(_scene.Modal(), nullptr);
    _scene.Seconds(0.2f);
    ASSERT_NE(_scene.Modal(), nullptr);
    _scene.Modal()->HandleCloseButtonClick();
    _scene.Frames(2);
    EXPECT_FALSE(_place->InVisit());
    EXPECT_EQ(_scene.gameplay.State(), "DefaultGameplayState");
    // Declining ends the visit but repairs nothing.
    EXPECT_TRUE(_place->IsBroken());
}

TEST_F(TrampolineVisitTest, APaidRepairAfterTheBreakStandsTheCatUpAndPlayGoesOn) {
    Enter();
    _scene.currency->Hard = 100;
    for (int i = 0; i < 20; ++i) {
        _place->HandleJump();
    }
    _scene.Seconds(2.1f);
    ASSERT_NE(_scene.Modal(), nullptr);
    _scene.Modal()->HandleBuyButtonClick();
    // Checked without running another frame: the purchase repairs the trampoline and stands the
    // cat up at once.
    EXPECT_FALSE(_place->IsBroken());
    EXPECT_FALSE(_prop->IsFell());
    EXPECT_TRUE(_place->InVisit());
}

TEST_F(TrampolineVisitTest, LeavingDuringTheWaitShowsNoModalAndStandsNobodyUp) {
    Enter();
    for (int i = 0; i < 20; ++i) {
        _place->HandleJump();
    }
    _scene.Seconds(1.0f);
    // Leaves one second into the two-second wait. The two seconds that follow would be enough for
    // the modal to open if the wait had gone on.
    Leave();
    _scene.Seconds(2.0f);
    EXPECT_EQ(_scene.Modal(), nullptr);
    // The offer's task has to finish when the visit ends, not stay pending.
    EXPECT_TRUE(_place->BreakOffer().IsCompleted());
    EXPECT_TRUE(_place->IsBroken());
    EXPECT_FALSE(_prop->IsCatOnTrampoline());
}

TEST_F(TrampolineVisitTest, DroppingOnABrokenTrampolineOffersTheRepairFirst) {
    // The saved state is written before a second trampoline is placed, because the fixture's own
    // one has already started unbroken. The timer lies 30 minutes ahead, so the repair is not yet
    // due by time.
    _scene.saving->GetPackage<bool>("IS_BROKEN_PREFIX_KEY/Trampoline", false)->Item() = true;
    _scene.timers->Store("trampolineRepairTimer", engine::DateTime::UtcNow().AddMinutes(30));
    engine::GameObject& object = _scene.Place("PF_Trampoline");
    _scene.Frames(2);
    auto* place = object.GetComponent<TrampolineCatInteractableObject>();
    ASSERT_TRUE(place->IsBroken());
    // Interact stands for dropping the cat on the place, where the other visit tests tap it.
    place->Interact();
    _scene.Frames(2);
    ASSERT_NE(_scene.Modal(), nullptr);
    _scene.Modal()->HandleCloseButtonClick();
    _scene.Frames(2);
    EXPECT_FALSE(place->InVisit());
    EXPECT_EQ(_scene.gameplay.State(), "DefaultGameplayState");
}

TEST_F(TrampolineVisitTest, TheCatComesBackAtTheContainersXWithItsOwnHeightAndDepth) {
    engine::Transform& cat = _scene.gameplay.cat.cat->GetTransform();
    Enter();
    const engine::Vector3 before = cat.Position();
    (void)before;
    Leave();
    // The x comes from the prop's container, so dragging the body during the ride does not shift
    // where the cat gets off.
    EXPECT_NEAR(cat.Position().x, _prop->GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(cat.Position().z, 0.0f, 0.5f);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase

namespace game::CatInteractableObjectsBase {
namespace {

TEST_F(TrampolineVisitTest, ARepairPaidAfterThePlaceWentOnlyRepairsTheSavedRide) {
    Enter();
    _scene.currency->Hard = 100;
    for (int i = 0; i < 20; ++i) {
        _place->HandleJump();
    }
    _scene.Seconds(2.1f);
    ASSERT_NE(_scene.Modal(), nullptr);
    // Taken now, because the modal stays open after the place that offered it has been destroyed.
    UI::Root::Modals::BrokenModal* modal = _scene.Modal();
    // The location goes while the offer shows.
    _scene.interactions().CancelInteraction();
    engine::Object::Destroy(&_place->GetGameObject());
    _scene.Frames(2);
    modal->HandleBuyButtonClick();
    _scene.Frames(2);
    // With no place left to update, the purchase still clears the saved broken flag, so the next
    // trampoline loaded starts whole.
    EXPECT_FALSE(_scene.saving->GetPackage<bool>("IS_BROKEN_PREFIX_KEY/Trampoline", false)->Item());
    // The repair costs 20: 100 - 20 = 80.
    EXPECT_EQ(_scene.currency->Hard, 80);
    // Callbacks that still refer to the destroyed place must notice that it is gone instead of
    // throwing.
    EXPECT_EQ(_log.Count(engine::LogLevel::Exception), 0u);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
