// The street's shopping cart in the game the application builds.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Locations/Street/Places/CartCatInteractableObject.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CatInteractableObjectsBase {
namespace {

using GameLocations::LocationLoadingPlace;
using GameLocations::LocationType;

// Where the camera stands once the bathroom has loaded for a need, after a ride pushed to the street's
// right end when `ride`.
float BathroomCameraX(bool ride) {
    // A fresh folder for each call, so the plain run and the ride share no save. Declared before
    // the run, it is also removed after it.
    Utils::Testing::TempDir data;
    Bootstrap::Testing::GameRun run(data.Path());
    Bootstrap::Testing::DismissOffers(run.Project(), [&run] { run.Frames(60); });
    if (ride) {
        engine::GameObject* cart = engine::GameObject::Find("ShoppingCart");
        EXPECT_NE(cart, nullptr);
        auto* place = cart->GetComponentInChildren<CartCatInteractableObject>();
        EXPECT_NE(place, nullptr);
        place->Interact();
        run.Seconds(1);
        run.CloseAdvert();
        auto* props = cart->GetComponentInChildren<Locations::Street::Props::Cart>();
        // One push a frame, given straight to the cart as a held arrow would, for 60 frames.
        for (int i = 0; i < 60; ++i) {
            props->AddMoveForce(1);
            run.Frame();
        }
        run.Seconds(1);
        // Proves that the ride really moved the camera; without this the comparison of both runs
        // could pass with nothing to undo.
        EXPECT_GT(engine::Camera::Main()->GetTransform().Position().x, 7.0f) << "the camera follows the cart";
    }
    // Loaded with the ride still on: nobody calls Exit() here, so the switch itself has to let go
    // of the camera.
    run.Scene()
        .Resolve<GameLocations::ILocationService>()
        ->LoadLocation(LocationType::BATHROOM, LocationLoadingPlace::Needs, false)
        .Forget();
    run.Seconds(3);
    return engine::Camera::Main()->GetTransform().Position().x;
}

TEST(CartInGameTest, ALocationSwitchDuringARideOpensTheNextLocationWhereItOpensWithoutOne) {
    // The expected place is measured in a run without a ride, not written down, so the test
    // survives a change of the bathroom's layout.
    const float plain = BathroomCameraX(false);
    EXPECT_NEAR(BathroomCameraX(true), plain, 0.05f);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
