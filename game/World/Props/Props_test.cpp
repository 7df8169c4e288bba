/*
 * Tests the prop components inside a small test world. Their reference fields are private, so each
 * test passes a References visitor through Fields and fills the fields it needs by name. After
 * that it calls the component and checks the renderer, particle or body state directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/json/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/InteractableObjectsBase/Testing_test.h"
#include "game/World/Props/PhysicalProps.h"
#include "game/World/Props/PropsViewContainer.h"

namespace game::Props {
namespace {

using InteractableObjectsBase::Testing::World;

// Sets a component's reference fields by name, as a template would.
class References final : public engine::FieldVisitor {
public:
    // Receives each field's name and untyped address; the cast in a test must match the field's
    // declared type exactly, as nothing checks it.
    std::function<void(std::string_view, void*)> set;
    void Visit(std::string_view name, const engine::FieldType&, void* value) override { set(name, value); }
};

// Two particle systems differ only in whether they play before Hide, which shows that Show
// restores the earlier state and does not simply start everything.
TEST(PropsViewContainerTest, ShowingAgainRestartsOnlyTheStoppedParticlesAndTheCurrentEffect) {
    World world;
    auto& crate = world.Prop("Crate", InteractableObjectsBase::ObjectType::Crate);
    // Kinematic, so that physics does not move the crate during the test.
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& renderer = crate.GetGameObject().AddComponent<engine::MeshRenderer>();
    auto& playing = engine::GameObject::Create("Playing").AddComponent<engine::ParticleSystem>();
    auto& idle = engine::GameObject::Create("Idle").AddComponent<engine::ParticleSystem>();
    playing.Play();
    idle.Stop();
    auto& container = crate.GetGameObject().AddComponent<PropsViewContainer>();
    References refs;
    refs.set = [&](std::string_view name, void* value) {
        if (name == "_renderers") {
            static_cast<std::vector<engine::Ref<engine::Renderer>>*>(value)->emplace_back(&renderer);
        } else if (name == "_particles") {
            auto* list = static_cast<std::vector<engine::Ref<engine::ParticleSystem>>*>(value);
            list->emplace_back(&playing);
            list->emplace_back(&idle);
        } else if (name == "_statableObject") {
            *static_cast<engine::Ref<InteractableObjectsBase::StatableObject>*>(value) = &crate;
        }
    };
    // Runs the visitor over the fields; before this call the container has nothing to hide.
    container.Fields(refs);

    container.Hide();
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_FALSE(playing.IsPlaying());
    // The prop catches fire while hidden: its current effect plays when shown.
    world.effects->ApplyEffect(InteractableObjectsBase::EffectType::Fire, crate);
    ASSERT_NE(crate.CurrentVFX(), nullptr);
    // Stopped by hand, so that if it plays at the end, Show must have started it.
    crate.CurrentVFX()->Stop();
    container.Show();
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_FALSE(idle.IsPlaying()) << "it was not playing when hidden";
    EXPECT_TRUE(crate.CurrentVFX()->IsPlaying());
}

// Covers ShowAllProps before a hide, after one and once more after that; only the middle call has
// a list to work on.
TEST(PropsVisibilityChangerTest, ShowAllPropsWithoutAHideOrTwiceDoesNothing) {
    World world;
    auto& crate = world.Prop("Crate", InteractableObjectsBase::ObjectType::Crate, {0, 0, 0});
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto& renderer = crate.GetGameObject().AddComponent<engine::MeshRenderer>();
    auto& container = crate.GetGameObject().AddComponent<PropsViewContainer>();
    References refs;
    refs.set = [&](std::string_view name, void* value) {
        // Only the renderer is set; the container copes with its particle and statable fields left
        // empty.
        if (name == "_renderers") {
            static_cast<std::vector<engine::Ref<engine::Renderer>>*>(value)->emplace_back(&renderer);
        }
    };
    container.Fields(refs);
    // The box keeps its default size of 1, so the search reaches 0.5 each way from the changer.
    auto& changer = engine::GameObject::Create("Changer").AddComponent<PropsVisibilityChanger>();
    world.Frame();

    changer.ShowAllProps();
    EXPECT_TRUE(renderer.Enabled());
    changer.HideAllProps();
    EXPECT_FALSE(renderer.Enabled());
    EXPECT_EQ(changer.FoundCount(), 1u);
    changer.ShowAllProps();
    EXPECT_TRUE(renderer.Enabled());
    EXPECT_EQ(changer.FoundCount(), 0u);
    // Switched off by hand: if the changer still held the container, the next call would turn it
    // on again.
    renderer.SetEnabled(false);
    changer.ShowAllProps();
    EXPECT_FALSE(renderer.Enabled()) << "the list was forgotten";
}

// The same push is given twice, first to a kinematic body and then to a released one, so only the
// kinematic state explains the difference.
TEST(PhysicalPropsTest, AKinematicBodyIgnoresAddForce) {
    World world;
    engine::GameObject& object = engine::GameObject::Create("Pipe target");
    auto& body = object.AddComponent<engine::Rigidbody>();
    // Without gravity, AddForce is the only thing that could give the body speed.
    body.SetUseGravity(false);
    object.AddComponent<engine::BoxCollider>();
    auto& props = object.AddComponent<PhysicalProps>();
    References refs;
    refs.set = [&](std::string_view name, void* value) {
        if (name == "_rigidbody") {
            *static_cast<engine::Ref<engine::Rigidbody>*>(value) = &body;
        }
    };
    props.Fields(refs);
    props.SetKinematicState(true);
    props.AddForce({0, 0, 10}, engine::ForceMode::VelocityChange);
    world.Frames(2);
    // Also shows that the refused force is not applied in later frames.
    EXPECT_EQ(body.Velocity(), engine::Vector3::zero);
    props.SetKinematicState(false);
    props.AddForce({0, 0, 10}, engine::ForceMode::VelocityChange);
    world.Frames(2);
    // VelocityChange adds 10 to the speed whatever the mass; the check at 5 leaves room for
    // damping over the two frames.
    EXPECT_GT(body.Velocity().z, 5);
    props.SetVelocityLimit(3);
    EXPECT_EQ(body.MaxLinearVelocity(), 3);
    EXPECT_EQ(body.MaxAngularVelocity(), 3);
    props.ResetVelocity();
    EXPECT_EQ(body.Velocity(), engine::Vector3::zero);
}

}  // namespace
}  // namespace game::Props
