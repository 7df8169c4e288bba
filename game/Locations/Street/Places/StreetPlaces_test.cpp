// The street's shopping-cart and trash-container places in their shipped templates, over the real cat,
// the real gameplay state machine, zone collector and interaction screen.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/EventSystem.h"
#include "game/Hud/UI/Components/Cart/CartControls.h"
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"
#include "game/Hud/UI/Root/Screens/InteractionScreen.h"
#include "game/Locations/Street/Places/CartCatInteractableObject.h"
#include "game/Locations/Street/Places/TrashContainerCatInteractableObject.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/Locations/Street/Props/TrashContainer.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/GameLocations/LocationSwitchData.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Cat::CatAnimation;
using Locations::Street::Props::Cart;
using Locations::Street::Props::TrashContainer;
using Testing::PlaceScene;
using UI::Components::HoldableButton;

// Gives the street the two limit points that a cart runs between, at x = -8 and x = 8, and lets
// the cat settle before a test spawns its place.
class StreetPlacesTest : public ::testing::Test {
protected:
    StreetPlacesTest() {
        engine::GameObject& location = engine::GameObject::Create("Street");
        auto& provider = location.AddComponent<GameLocations::LocationObjectsProvider>();
        left.GetTransform().SetPosition({-8.0f, 0.0f, 0.0f});
        right.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
        provider.CartLeftLimitPoint = &left.GetTransform();
        provider.CartRightLimitPoint = &right.GetTransform();
        scene.gameplay.cat.location->ObjectsProvider = &provider;
        scene.Seconds(0.5f);  // the cat settles
    }
    // The position is set before the first frames run, so the place starts where the test wants it
    // and not at the template's own position.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position) {
        engine::GameObject& object = scene.Place(key);
        object.GetTransform().SetPosition(position);
        scene.Frames(2);
        return object;
    }
    // Gives null if the screen, its cart controls or their component is absent, so it is useful
    // only during a visit; tests assert on the result before pressing.
    HoldableButton* Arrow(bool rightArrow) {
        auto* screen = scene.gameplay.Screen();
        engine::GameObject* object = screen ? screen->CartControls() : nullptr;
        auto* controls = object ? object->GetComponent<UI::Components::Cart::CartControls>() : nullptr;
        if (!controls) {
            return nullptr;
        }
        return rightArrow ? controls->RightButton() : controls->LeftButton();
    }

    engine::LogCapture log;
    PlaceScene scene;
    // The limit objects are made by member initialisers after the scene and before the constructor
    // body, which already moves them and hands them to the provider.
    engine::GameObject& left = engine::GameObject::Create("CartLeftLimitPoint");
    engine::GameObject& right = engine::GameObject::Create("CartRightLimitPoint");
    engine::ui::PointerEventData pointer;
};

TEST_F(StreetPlacesTest, TheCartsArrowsPushItEveryFrameWhileHeldAndReleasingStopsTheExhaust) {
    engine::GameObject& object = Spawn("PF_ShoppingCart", {0.0f, 0.0f, 1.3f});
    auto* place = object.GetComponent<CartCatInteractableObject>();
    Cart* cart = place->GetCart();
    place->Interact();
    scene.Frames(3);
    ASSERT_EQ(scene.gameplay.State(), "InteractionZoneState");
    EXPECT_TRUE(cart->IsCatInside());
    // Entering alone does not count as a ride; the flag turns true only after the cart has been
    // pushed, as checked further down.
    EXPECT_FALSE(cart->ShouldChangeProperty());
    EXPECT_EQ(scene.animations->Played.back(), CatAnimation::CART);
    HoldableButton* arrow = Arrow(true);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->GetGameObject().ActiveInHierarchy()) << "the controls show";

    arrow->OnPointerDown(pointer);
    // Raised to the cart's speed after each frame, so every one of the ten held frames must add
    // speed. A push given only on the press would fail in a later frame.
    float speed = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        scene.Frame();
        EXPECT_GT(cart->Velocity().x, speed) << "pushed again in frame " << frame;
        speed = cart->Velocity().x;
    }
    EXPECT_TRUE(cart->ShouldChangeProperty());
    engine::ParticleSystem* exhaust =
        object.GetTransform().Find("Fart")->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(exhaust->IsEmitting());
    arrow->OnPointerUp(pointer);
    // No frame lies between the release and this check, so the exhaust has to stop in the release
    // handler itself.
    EXPECT_FALSE(exhaust->IsEmitting());
    scene.Frame();  // the last push still reaches the motion
    // Taken one frame after the release, because the last push is still on its way; a reading
    // before that frame could be lower than the later speed and fail the test wrongly.
    const float released = cart->Velocity().x;
    scene.Frames(5);
    EXPECT_LT(cart->Velocity().x, released) << "no push after the release";
    EXPECT_GT(object.GetTransform().Position().x, 0.0f);
    EXPECT_NEAR(scene.gameplay.cat.cat->GetTransform().Position().x, object.GetTransform().Position().x,
                1e-3f)
        << "the cat rides along";
}

TEST_F(StreetPlacesTest, AfterTwoVisitsOnePressStillPushesOnce) {
    engine::GameObject& object = Spawn("PF_ShoppingCart", {0.0f, 0.0f, 1.3f});
    auto* place = object.GetComponent<CartCatInteractableObject>();
    Cart* cart = place->GetCart();
    // Holds the speed gained from one press in each visit. A handler left over from the first
    // visit would push a second time and make the second gain larger.
    std::vector<float> gains;
    for (int visit = 0; visit < 2; ++visit) {
        place->Interact();
        scene.Frames(3);
        ASSERT_EQ(scene.gameplay.State(), "InteractionZoneState") << visit;
        HoldableButton* arrow = Arrow(true);
        ASSERT_NE(arrow, nullptr);
        // Both presses start from a standstill, so the two gains can be compared directly.
        cart->SetVelocity(engine::Vector3::zero);
        arrow->OnPointerDown(pointer);  // one press, no held frame
        arrow->OnPointerUp(pointer);
        scene.Frame();
        gains.push_back(cart->Velocity().x);
        scene.gameplay.Screen()->HandleCloseButtonClick();
        scene.Frames(3);
        EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState") << visit;
        EXPECT_FALSE(cart->IsCatInside()) << visit;
        // The cat needs time to get back before the next Interact, or the second visit would start
        // from a different situation.
        scene.Seconds(1.5f);  // the walk back
    }
    ASSERT_EQ(gains.size(), 2u);
    // Rules out the empty success in which neither press moved the cart and 0 equals 0.
    EXPECT_GT(gains[0], 0.0f);
    EXPECT_FLOAT_EQ(gains[1], gains[0]);
}

TEST_F(StreetPlacesTest, ACartTippingAtTheLimitFlingsTheCatOutAndTheRideThatMovedGainsMood) {
    // One unit short of the right limit at x = 8, so a cart at full speed reaches it within a few
    // frames.
    engine::GameObject& object = Spawn("PF_ShoppingCart", {7.0f, 0.0f, 1.3f});
    auto* place = object.GetComponent<CartCatInteractableObject>();
    Cart* cart = place->GetCart();
    place->Interact();
    scene.Frames(3);
    HoldableButton* arrow = Arrow(true);
    ASSERT_NE(arrow, nullptr);
    arrow->OnPointerDown(pointer);
    cart->SetVelocity({Cart::CART_MAX_SPEED, 0.0f, 0.0f});
    // Stops in the frame in which the fall begins, so the waits below are measured from there. The
    // bound of 60 frames keeps a cart that never tips from hanging the test; the assert after the
    // loop then fails.
    for (int i = 0; i < 60 && scene.animations->Count(CatAnimation::CART_FALL) == 0; ++i) {
        scene.Frame();
    }
    arrow->OnPointerUp(pointer);
    ASSERT_EQ(scene.animations->Count(CatAnimation::CART_FALL), 1);
    scene.Seconds(2.2f);
    // The fall is followed by a walk, and the visit is over only after that: 2.2 s brings the
    // walk, and 2.2 + 1.7 = 3.9 s the default state.
    EXPECT_EQ(scene.animations->Played.back(), CatAnimation::WALK);
    scene.Seconds(1.7f);
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_FALSE(cart->IsCatInside());
    // The mood is read after the visit has ended, when the gain from the ride has been applied.
    EXPECT_NEAR(scene.needs->Mood->Level().Value(), 0.6f, 1e-5f);
}

TEST_F(StreetPlacesTest, TapsOnTheBinCloseItOverTheHiddenCatAndEmptyItsWashing) {
    engine::GameObject& object = Spawn("PF_TrashContainer", {-8.2f, 0.0f, 1.6f});
    auto* place = object.GetComponent<TrashContainerCatInteractableObject>();
    TrashContainer* bin = place->Container();
    place->Interact();
    scene.Frames(3);
    ASSERT_EQ(scene.gameplay.State(), "InteractionZoneState");
    EXPECT_TRUE(bin->IsCatInside());
    // Gives the cat a second to get into the bin before the first tap, and the same wait separates
    // the two taps.
    scene.Seconds(1.0f);
    bin->HandleClick();
    // Checked right after the tap, so the animation has to be requested inside HandleClick and not
    // in a later frame.
    EXPECT_EQ(scene.animations->Played.back(), CatAnimation::TRASH_CONTAINER_INTERACTION);
    scene.Seconds(1.0f);
    bin->HandleClick();
    scene.Seconds(2.1f);
    // The washing need is already at zero here, before the further 1.7 s after which the default
    // state is checked.
    EXPECT_FLOAT_EQ(scene.needs->Washing->Level().Value(), 0.0f);
    scene.Seconds(1.7f);
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_FALSE(bin->IsCatInside());
}

TEST_F(StreetPlacesTest, ALocationSwitchDuringAHidingTakesTheBinOutOfTheZoneCollector) {
    engine::GameObject& object = Spawn("PF_TrashContainer", {-8.2f, 0.0f, 1.6f});
    auto* place = object.GetComponent<TrashContainerCatInteractableObject>();
    place->Interact();
    scene.Frames(3);
    ASSERT_EQ(scene.gameplay.State(), "InteractionZoneState");
    // Without this the later false would prove nothing, since a place that never registered would
    // pass as well.
    ASSERT_TRUE(place->Registered());
    // Raised by hand in the middle of the hiding, with no close button pressed, so the switch
    // alone has to end the visit.
    scene.gameplay.cat.location->LoadingStarted.Raise(GameLocations::LocationSwitchData{
        GameLocations::LocationType::STREET, GameLocations::LocationType::MALL});
    // Must hold before another frame runs: the place leaves the collector inside the event. The
    // state machine gets two frames to follow.
    EXPECT_FALSE(place->Registered());
    scene.Frames(2);
    EXPECT_EQ(scene.gameplay.State(), "DefaultGameplayState") << "the current zone left the collector";
    EXPECT_EQ(scene.gameplay.collector().CurrentZone(), nullptr);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
