/*
 * Times the shopping cart's update while it shuttles to and fro with a loaded basket. Setup spawns
 * the cart on a test street, creates five items above it one after another, hands each to Interact
 * and lets time pass before the next. The timed loop then calls the cart directly, without running
 * street frames, so the rest of the scene is not measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace {

using engine::Vector3;
using game::Locations::Street::Props::Cart;

// One frame of the shopping cart's motion while the cat rides, with five items in the basket: the
// push, the integration, the limits, the cat's animator values, the turn of the cart and its four
// wheels and the wind lines (target: under 10 microseconds).
void BM_Cart_RideFrameWithFiveItems(benchmark::State& state) {
    engine::LogCapture log;
    game::Locations::Street::Props::Testing::StreetProps street(-8, 8);
    Cart& cart = street.SpawnComponent<Cart>("PF_ShoppingCart", {0, 0, -1.1f});
    street.Frame();
    // Keeps a reference to each template until the benchmark ends, so none is released while the
    // item made from it is in use.
    std::vector<std::shared_ptr<engine::Template>> templates;
    for (int i = 0; i < 5; ++i) {
        templates.push_back(game::UI::Testing::TemplateFromJson(
            "Item", R"({"name": "Item", "layer": "Dragable", "scale": {"x": 0.15, "y": 0.15, "z": 0.15},
            "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "fields": {"_mass": 0.3}},
            {"type": "Crate", "fields": {"_objectType": "Cardboard"}}, {"type": "Collectable", "fields":
            {"_objectType": "Cardboard", "_interactableObjectType": "Statable"}}]})"));
        engine::InstantiateParams params;
        params.position = cart.GetTransform().Position() + Vector3(0, 1.5f, 0);
        params.beforeAwake = [&street](engine::GameObject& root) { street.street->InjectInstance(root); };
        auto* item = engine::Instantiate(templates.back()->Root(), params)
                         .GetComponent<game::InteractableObjectsBase::StatableObject>();
        street.Frame();
        cart.Interact(*item);
        street.Seconds(0.6f);
    }
    cart.SetIsCatInside(true);
    int direction = 1;
    for (auto _ : state) {
        const float x = cart.GetTransform().Position().x;
        // Turns only when the cart is past the limit it is heading for. At x = 4.2 moving right,
        // the direction becomes -1; on the next pass x may still be above 4, but a leftward push
        // now turns only below -4, so the cart doesn't flicker at the edge.
        if ((direction > 0 && x > 4) || (direction < 0 && x < -4)) {
            direction = -direction;
        }
        cart.AddMoveForce(direction);
        cart.UpdateCart();
    }
    benchmark::DoNotOptimize(cart.Velocity());
    // Shows how many items the cart still holds after the ride; a count below five means a lighter
    // load was measured.
    state.counters["items"] = static_cast<double>(cart.ObjectsInsideCart().size());
}
BENCHMARK(BM_Cart_RideFrameWithFiveItems);

}  // namespace
