/*
 * Takes one crate through the authoring steps in order: validate before the fetch, fetch and
 * validate again, read the marker, remove the component.
 */
#include "game/Utils/Physics/CenterOfMassChanger.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonCodec.h"
#include "engine/physics/Rigidbody.h"

namespace game::Utils::Physics {
namespace {

TEST(CenterOfMassChangerTest, EditsApplyOnlyToAFetchedBodyAndTheGameLeavesItAlone) {
    engine::Runtime runtime;
    engine::GameObject& crate = engine::GameObject::Create("Crate");
    crate.GetTransform().SetPosition({1, 0, 0});
    crate.GetTransform().SetEulerAngles({0, 90, 0});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    // Keeps the crate at (1, 0, 0) during the frame; the marker check depends on that position.
    body.SetUseGravity(false);
    auto& changer = crate.AddComponent<CenterOfMassChanger>();
    engine::JsonCodec::DecodeInto(R"({"_x": 0, "_y": -0.5, "_z": 1})", changer);
    // The baseline that must survive both the frame and the early OnValidate.
    const engine::Vector3 automatic = body.CenterOfMass();

    runtime.Frame(0.02f);
    changer.OnValidate();  // the body was never fetched
    EXPECT_EQ(body.CenterOfMass(), automatic);
    EXPECT_FALSE(changer.IsRigidbodySetUp());

    changer.GetRigidbody();
    changer.OnValidate();
    EXPECT_EQ(body.CenterOfMass(), engine::Vector3(0, -0.5f, 1));
    // A turn of 90 degrees about y carries local z onto world x: the offset (0, -0.5, 1) becomes
    // (1, -0.5, 0), and adding the position (1, 0, 0) gives (2, -0.5, 0).
    const engine::Vector3 marker = changer.MarkerPosition();
    EXPECT_NEAR(marker.x, 2.0f, 1e-5f);
    EXPECT_NEAR(marker.y, -0.5f, 1e-5f);
    EXPECT_NEAR(marker.z, 0.0f, 1e-5f);
    EXPECT_EQ(changer.SphereRadius(), 0.1f);

    changer.Remove();
    // The removal is checked after another frame; the body must remain, since Remove destroys the
    // component and not its object.
    runtime.Frame(0.02f);
    EXPECT_EQ(crate.GetComponent<CenterOfMassChanger>(), nullptr);
    EXPECT_NE(crate.GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace
}  // namespace game::Utils::Physics
