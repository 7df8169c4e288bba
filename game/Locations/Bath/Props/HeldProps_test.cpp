/*
 * Tests the bathroom props that react to being held: two that glide back, the sock, the toilet
 * brush and the bulb. The fixture binds a fake connector, a sound recorder and an animation
 * recorder in a child of the bathroom's container, and spawns the props from it. The tests then
 * raise taken, released and collision events by hand, let simulated time pass, and check the
 * bodies, transforms and recorded calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/Locations/Bath/Props/BulbProps.h"
#include "game/Locations/Bath/Props/DuckyProps.h"
#include "game/Locations/Bath/Props/Sock.h"
#include "game/Locations/Bath/Props/ToiletBrush.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"

namespace game::Locations::Bath::Props {
namespace {

// Records the name of each clip asked for, in order, so a test can compare the whole list; stop
// requests leave no trace.
class Sounds final : public Core::Services::Audio::IAudioService {
public:
    void PlaySound(const std::string& name, float, bool, float, std::function<void()>) override {
        played.push_back(name);
    }
    void StopSound(const std::string&, std::function<void()>) override {}
    void SmoothStopSound(const std::string&, float, std::function<void()>) override {}
    std::vector<std::string> played;
};

// The held props on their shipped templates, over a connector whose events the test raises.
class HeldPropsTest : public ::testing::Test {
protected:
    HeldPropsTest() {
        // The fakes are bound in a child container and reach only what is injected from it, as
        // Spawn does.
        scope = scene.bath->CreateChild();
        scope->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(
            std::static_pointer_cast<Cat::PropsInteraction::IRigidbodyConnectorService>(connector));
        scope->Bind<Core::Services::Audio::IAudioService>().FromInstance(
            std::static_pointer_cast<Core::Services::Audio::IAudioService>(sounds));
        scope->Bind<Cat::ICatAnimationService>().FromInstance(
            std::static_pointer_cast<Cat::ICatAnimationService>(animations));
        scope->Start();
        other = &engine::GameObject::Create("OtherBody");
        otherBody = &other->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity does not move it while it serves as the body that is not the
        // prop's.
        otherBody->SetIsKinematic(true);
    }
    // The brush test slows the global time scale. Resetting it here also covers a test that ends
    // early on a failed ASSERT.
    ~HeldPropsTest() override { engine::Time::SetTimeScale(1.0f); }
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& at) {
        engine::InstantiateParams params;
        params.position = at;
        engine::GameObject& root =
            scene.game.cat.assets.Instantiate(scene.game.cat.assets.LoadTemplate(key), params, scope.get());
        // Props such as the duck subscribe to the connector in Start, so frames must pass before
        // an event is raised for them.
        scene.Frames(2);
        return root;
    }
    // Raises only the event. Whatever else a test needs from a hold, such as a non-kinematic body
    // or a new position, it sets itself.
    void Take(engine::GameObject& root) {
        connector->connected.Raise(root.GetComponent<engine::Rigidbody>());
    }
    // isClick tells a tap (true) from a longer hold (false); the bulb's light depends on it.
    void LetGo(engine::GameObject& root, bool isClick) {
        connector->released.Raise(root.GetComponent<engine::Rigidbody>(), isClick);
    }

    Testing::BathScene scene;
    std::shared_ptr<Street::Props::Testing::FakeConnector> connector =
        std::make_shared<Street::Props::Testing::FakeConnector>();
    std::shared_ptr<Sounds> sounds = std::make_shared<Sounds>();
    std::shared_ptr<CatInteractableObjectsBase::Testing::RecordingAnimations> animations =
        std::make_shared<CatInteractableObjectsBase::Testing::RecordingAnimations>();
    std::shared_ptr<engine::DiContainer> scope;
    engine::GameObject* other = nullptr;
    engine::Rigidbody* otherBody = nullptr;
};

// The tolerance applies to each axis, so the two points may lie up to about 1.7 times as far
// apart.
void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Both glide-back props: let go anywhere, they glide back to their start pose in 0.5 s and stay kinematic;
// the duck squeaks as it is taken, the bottle does not. Another body's events leave them alone.
TEST_F(HeldPropsTest, GlideBackPropsReturnToTheirStartPoseAndTheDuckSqueaksWhenTaken) {
    for (const char* key : {"PF_RubberDuck", "PF_ShampooBottle"}) {
        SCOPED_TRACE(key);
        // Both rounds share one recorder; without this the duck's squeak would be counted against
        // the bottle.
        sounds->played.clear();
        engine::GameObject& root = Spawn(key, {-1.2f, 0.9f, 2.1f});
        const engine::Vector3 start = root.GetTransform().Position();
        const bool duck = std::string(key) == "PF_RubberDuck";
        // Raised before the prop is taken, so a squeak here could come only from reacting to the
        // wrong body.
        connector->connected.Raise(otherBody);
        EXPECT_TRUE(sounds->played.empty());
        Take(root);
        EXPECT_EQ(sounds->played, duck ? std::vector<std::string>{"Ducky"} : std::vector<std::string>{});

        auto* body = root.GetComponent<engine::Rigidbody>();
        // Made dynamic by hand, so that finding it kinematic after LetGo proves the release did
        // it.
        body->SetIsKinematic(false);
        root.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        root.GetTransform().SetEulerAngles({0, 0, 60});
        connector->released.Raise(otherBody, false);
        scene.Frames(2);
        EXPECT_FALSE(body->IsKinematic()) << "another body's release";
        // The body is dynamic and may have moved during the two frames above, so the glide gets
        // its known starting point again.
        root.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        LetGo(root, false);
        EXPECT_TRUE(body->IsKinematic());
        // The glide lasts 0.5 s: at 0.3 s it must still be under way, and at 0.6 s it must be
        // over.
        scene.Seconds(0.3f);
        EXPECT_GT((root.GetTransform().Position() - start).Magnitude(), 0.05f) << "still gliding";
        scene.Seconds(0.3f);
        ExpectNear(root.GetTransform().Position(), start, 1e-3f, "back at its start");
        EXPECT_NEAR(root.GetTransform().EulerAngles().z, 0.0f, 0.5f);
        EXPECT_TRUE(body->IsKinematic());
        // Removed before the next round, which raises its events on the same connector.
        engine::Object::Destroy(root);
        scene.Frames(1);
    }
}

TEST_F(HeldPropsTest, TheSockHangsUntilFirstTakenThenIsAFreeBody) {
    engine::GameObject& sock = Spawn("PF_HangingSock", {-4.45f, 2.15f, 2.3f});
    auto* body = sock.GetComponent<engine::Rigidbody>();
    const float y = sock.GetTransform().Position().y;
    // Half a second is ample for a dynamic body to drop visibly, so an unchanged height shows that
    // the sock really hangs.
    scene.Seconds(0.5f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FLOAT_EQ(sock.GetTransform().Position().y, y) << "hanging still";
    connector->connected.Raise(otherBody);
    EXPECT_TRUE(body->IsKinematic());
    Take(sock);
    LetGo(sock, false);
    // Free fall under normal gravity covers about 0.5 * 9.81 * 0.09 = 0.44 in this time, well past
    // the 0.1 asked for below.
    scene.Seconds(0.3f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LT(sock.GetTransform().Position().y, y - 0.1f) << "falls once let go";
}

// The brush's head on the cat's layers: contact keeps the cat in PLEASURE, its end returns it to IDLE
// 0.3 s later in unscaled time, as does letting go while pleased; a contact on any other layer, or while
// the brush is not held, is ignored.
TEST_F(HeldPropsTest, RubbingTheHeldBrushOnTheCatPleasesItAndIdleFollowsAfterThreeTenthsUnscaled) {
    engine::GameObject& brush = Spawn("PF_ToiletBrush", {-2.95f, 0.02f, 1.95f});
    // The events are raised directly on the head's collider, so no real contact has to be staged
    // and the order of enter, stay and exit is exact.
    auto* head = brush.GetTransform().Find("Head")->GetGameObject().GetComponent<engine::Collider>();
    engine::GameObject& catPart = engine::GameObject::Create("CatPart");
    // This layer counts as the cat for the brush, while the wall's Default layer does not.
    catPart.SetLayer(engine::LayerMask::NameToLayer("TransparentFX"));
    auto& catCollider = catPart.AddComponent<engine::BoxCollider>();
    engine::GameObject& wall = engine::GameObject::Create("Wall");
    wall.SetLayer(engine::LayerMask::NameToLayer("Default"));
    auto& wallCollider = wall.AddComponent<engine::BoxCollider>();
    const engine::Collision withCat(&catCollider, nullptr, {}, {}, {});
    const engine::Collision withWall(&wallCollider, nullptr, {}, {}, {});
    auto count = [&](Cat::CatAnimation animation) { return animations->Count(animation); };

    // The contact is with the cat itself, so only the missing hold can be the reason that nothing
    // plays.
    head->CollisionEnter().Raise(withCat);
    EXPECT_EQ(count(Cat::CatAnimation::PLEASURE), 0) << "not held";
    Take(brush);
    head->CollisionEnter().Raise(withWall);
    head->CollisionStay().Raise(withWall);
    EXPECT_EQ(count(Cat::CatAnimation::PLEASURE), 0) << "not the cat";
    head->CollisionEnter().Raise(withCat);
    // The list must match exactly: by now one reset of IDLE and no other.
    EXPECT_EQ(animations->Reset, std::vector<Cat::CatAnimation>{Cat::CatAnimation::IDLE});
    EXPECT_EQ(count(Cat::CatAnimation::PLEASURE), 1);
    // A continuing contact asks for the animation again, which takes the count from 1 to 2.
    head->CollisionStay().Raise(withCat);
    EXPECT_EQ(count(Cat::CatAnimation::PLEASURE), 2);

    // At a quarter of normal speed, a delay in scaled time would need 1.2 s. The checks at 0.26 s
    // and 0.32 s therefore pass only if the 0.3 s delay ignores the scale.
    engine::Time::SetTimeScale(0.25f);
    head->CollisionExit().Raise(withCat);
    scene.Seconds(0.26f);
    EXPECT_EQ(count(Cat::CatAnimation::IDLE), 0);
    scene.Seconds(0.06f);
    EXPECT_EQ(count(Cat::CatAnimation::IDLE), 1) << "0.3 s of real time, whatever the time scale";

    // This new contact is the third PLEASURE request. The count must still be 3 after the release,
    // although another stay event arrives.
    head->CollisionEnter().Raise(withCat);
    EXPECT_TRUE(brush.GetComponent<ToiletBrush>()->IsCatPleasuring());
    LetGo(brush, false);
    head->CollisionStay().Raise(withCat);
    EXPECT_EQ(count(Cat::CatAnimation::PLEASURE), 3) << "let go: contacts no longer count";
    // The release itself must have started the delay, since no exit event was raised for this
    // second contact.
    scene.Seconds(0.32f);
    EXPECT_EQ(count(Cat::CatAnimation::IDLE), 2);
    engine::Object::Destroy(catPart);
    engine::Object::Destroy(wall);
}

// The held bulb turns its downward axis toward the finger, its Z angle never beyond +-80 degrees however far
// the finger goes; a tap toggles its light, a longer hold does not; the glow goes out for 0.05 s every 4 s.
TEST_F(HeldPropsTest, TheBulbAimsWithinEightyDegreesAndATapTogglesItsLight) {
    engine::GameObject& root = Spawn("PF_HangingBulb", {0.0f, 4.0f, 0.0f});
    auto* bulb = root.GetComponent<BulbProps>();
    auto* body = root.GetComponent<engine::Rigidbody>();
    engine::GameObject& light = root.GetTransform().Find("Glass/Light")->GetGameObject();
    engine::Camera* camera = scene.game.cat.stage.Camera;
    ASSERT_NE(camera, nullptr);

    Take(root);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_TRUE(bulb->IsAiming());
    // AimAt takes screen coordinates, so the world point is projected first. Seen from the spawn
    // point it lies 1 across and 2 down, about 27 degrees off vertical and well within the limit.
    const engine::Vector3 below = camera->WorldToScreenPoint({1.0f, 2.0f, 0.0f});
    bulb->AimAt({below.x, below.y});
    const engine::Vector3 down = -root.GetTransform().Up();
    const engine::Vector3 wanted =
        (engine::Vector3(1.0f, 2.0f, 0.0f) - root.GetTransform().Position()).Normalized();
    // A dot product of 0.999 allows an error of about 2.6 degrees.
    EXPECT_GT(engine::Vector3::Dot(down, wanted), 0.999f) << "points at the finger";
    // Points far out at the bulb's spawn height ask for nearly 90 degrees to either side, so the
    // limit has to act.
    for (const float x : {-100000.0f, 100000.0f}) {
        const engine::Vector3 side = camera->WorldToScreenPoint({x, 4.0f, 0.0f});
        bulb->AimAt({side.x, side.y});
        float z = root.GetTransform().EulerAngles().z;
        // Folds an angle of 0 to 360 into a signed one: 280 becomes -80, which can then be
        // compared with the limit.
        z = z > 180.0f ? z - 360.0f : z;
        EXPECT_LE(std::abs(z), 80.01f) << x;
        // The lower bound shows that the bulb did swing out; one that never moved would pass the
        // upper bound alone.
        EXPECT_GT(std::abs(z), 60.0f) << x;
    }
    LetGo(root, false);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_FALSE(bulb->IsAiming());
    EXPECT_TRUE(light.ActiveSelf()) << "a long hold leaves the light";
    // Each tap is a full take and release. The first must switch the light off and the second on
    // again, so a release that only ever switched it off would fail.
    Take(root);
    LetGo(root, true);
    EXPECT_FALSE(light.ActiveSelf()) << "a tap switches it off";
    Take(root);
    LetGo(root, true);
    EXPECT_TRUE(light.ActiveSelf());
}

TEST_F(HeldPropsTest, TheBulbsGlowGoesOutForAMomentEveryFourSecondsAlsoWhileHeld) {
    engine::GameObject& root = Spawn("PF_HangingBulb", {0.0f, 4.0f, 0.0f});
    engine::GameObject& glow = root.GetTransform().Find("Glass/Light/Glow")->GetGameObject();
    // Stays held for the whole measurement, so the blinking is shown not to depend on the bulb
    // hanging free.
    Take(root);
    // Seconds at which the glow went out and came back.
    std::vector<float> off;
    std::vector<float> on;
    bool was = glow.ActiveSelf();
    const float frame = Cat::Testing::CatTestScene::FRAME;
    // With outages at about 4 s and 8.05 s, each 0.05 s long, 8.5 s takes in exactly two of them
    // and both returns.
    for (int i = 1; i * frame <= 8.5f; ++i) {
        scene.Frames(1);
        if (glow.ActiveSelf() != was) {
            was = glow.ActiveSelf();
            (was ? on : off).push_back(static_cast<float>(i) * frame);
        }
    }
    // These are ASSERTs because the lines below index both vectors.
    ASSERT_EQ(off.size(), 2u);
    ASSERT_EQ(on.size(), 2u);
    // The count starts after the frames already spent in Spawn, so the first outage can show up
    // slightly before 4 s.
    EXPECT_NEAR(off[0], 4.0f, 0.05f);
    // The gap between two outages leaves out that starting offset, which permits a tighter
    // tolerance.
    EXPECT_NEAR(off[1] - off[0], 4.05f, 0.03f) << "4 s of glow, then 0.05 s out";
    EXPECT_NEAR(on[0] - off[0], 0.05f, 0.025f);
}

}  // namespace
}  // namespace game::Locations::Bath::Props
