/*
 * Checks the mushroom group in a simulated bath scene by stepping its clock and reading scales,
 * the glow value and counters. The fixture counts cat interactions in started, and the scene's
 * restore service counts registrations by id, so a test can tell a poisoning tap from a harmless
 * sweep. Expected times follow from the group's constants: pops start 0.2 s apart and last 0.6 s,
 * and the broom travels for 0.5 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Locations/Bath/Props/Broom.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Locations/Bath/Props/Mushrooms.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InteractableObjectsBase::StatableObject;

constexpr const char* GROUP_ID = "bathroom/mushrooms_01";

class MushroomsTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.Seconds(0.5f);
        interactions =
            scene.bath->Resolve<CatInteractionService::ICatInteractionService>()->CatInteracted().Add(
                [this] { ++started; });
    }
    void TearDown() override {
        // The handler writes to this fixture, so it must be gone before the fixture is.
        scene.bath->Resolve<CatInteractionService::ICatInteractionService>()->CatInteracted().Remove(
            interactions);
    }
    Mushrooms& NewGroup() {
        Mushrooms& group = *floor.Spawn("PF_Mushrooms", {Props::Testing::FloorProps::Id(GROUP_ID)}, {2, 0, 1})
                                .GetComponent<Mushrooms>();
        // These frames let the group's Start get as far as subscribing the clicks, without which a
        // tap would do nothing.
        scene.Frames(2);
        return group;
    }
    static bool Started(const Mushrooms& group, size_t i) {
        const Mushroom& m = group.Items()[i];
        // A pop first stretches the height to 1.4 times, so a height over 1.01 times the size
        // means it has begun. This holds only early in a pop, as the squash then takes the height
        // down to 0.7 times.
        return m.clickableObject->GetTransform().LocalScale().y > 1.01f * Scale(group, i);
    }
    static float Scale(const Mushrooms& group, size_t i) {
        // The shipped sizes.
        static const float sizes[] = {1.0f, 0.8f, 1.2f, 0.9f, 0.75f};
        (void)group;
        // The index must be below 5, the number of sizes listed.
        return sizes[i];
    }
    static std::vector<bool> Popped(const Mushrooms& group) {
        std::vector<bool> out;
        for (const Mushroom& m : group.Items()) {
            out.push_back(m.clickableObject->GetTransform().LocalScale().Magnitude() < 0.001f);
        }
        return out;
    }

    Bath::Testing::BathScene scene;
    Props::Testing::FloorProps floor{scene};
    engine::EventHandle interactions;
    int started = 0;
};

TEST_F(MushroomsTest, ATapPopsTheTappedOneAtOnceAndTheOthersInListOrder0_2SecondsApartAndPoisonsTheCatOnce) {
    Mushrooms& group = NewGroup();
    ASSERT_EQ(group.Items().size(), 5u);
    group.Items()[2].clickableObject->Click();
    EXPECT_FALSE(group.CanActivate());
    EXPECT_EQ(scene.restore->registrations[GROUP_ID], 1);
    EXPECT_EQ(started, 1);
    // Each pop starts with the stretch up: (time, the one that has started, the next that has not).
    const size_t order[] = {2, 0, 1, 3, 4};
    float now = 0;
    for (size_t k = 0; k < 5; ++k) {
        // Samples fall in the middle of each stretch, at 0.1, 0.3, 0.5, 0.7 and 0.9 s, so the next
        // mushroom is still 0.1 s from its start.
        const float at = 0.2f * static_cast<float>(k) + 0.1f;
        scene.Seconds(at - now);
        now = at;
        EXPECT_TRUE(Started(group, order[k])) << k;
        if (k + 1 < 5) {
            EXPECT_FALSE(Started(group, order[k + 1])) << k;
        }
    }
    // A second tap during the pops changes nothing.
    group.Items()[0].clickableObject->Click();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(scene.restore->registrations[GROUP_ID], 1);
    // This reaches 1.5 s; the last pop starts at 0.8 s and ends at 1.4 s.
    scene.Seconds(0.6f);
    EXPECT_EQ(Popped(group), std::vector<bool>(5, true));
}

TEST_F(MushroomsTest, ThePoisonGlowRisesWhileTheCatIsStunnedAndIsZeroOnceTheGroupIsLeft) {
    Mushrooms& group = NewGroup();
    // Shared ownership keeps the material readable after the group and its glow are destroyed.
    std::shared_ptr<engine::Material> glow;
    ASSERT_NE(group.PoisonMaterial(), nullptr);
    EXPECT_FLOAT_EQ(group.PoisonMaterial()->GetFloat(Mushrooms::POISIONING_MATERIAL_FLOAT), 0);
    group.Items()[0].clickableObject->Click();
    scene.Seconds(1.6f);  // 0.5 s before the stun, then a second of glow
    EXPECT_GT(group.PoisonMaterial()->GetFloat(Mushrooms::POISIONING_MATERIAL_FLOAT), 0.9f);
    for (engine::MeshRenderer* renderer :
         scene.game.cat.cat->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Finding the group's own material under the cat shows that the glow was really moved
        // there.
        if (&renderer->GetMaterial() == group.PoisonMaterial()) {
            glow = renderer->SharedMaterial();
        }
    }
    ASSERT_NE(glow, nullptr) << "the glow rides on the cat";
    // The group goes while the glow is still up, so only its OnDestroy can bring the value back to
    // 0.
    engine::Object::Destroy(group.GetGameObject());
    scene.Frames(2);
    EXPECT_FLOAT_EQ(glow->GetFloat(Mushrooms::POISIONING_MATERIAL_FLOAT), 0);
    // The interaction runs on without its group, which exercises the callbacks' check of their
    // Ref.
    scene.Seconds(6);
}

TEST_F(MushroomsTest, TheBroomTravelsThenPopsTheGroupFromTheFirstWithoutPoisoning) {
    Mushrooms& group = NewGroup();
    StatableObject& broom = scene.Prop("PF_Broom", {4, 0.8f, -1});
    scene.Frames(2);
    StatableObject& crate = scene.Prop("PF_Crate", {5, 0.3f, -1});
    scene.Frames(2);
    EXPECT_FALSE(group.IsInteractable(crate));
    ASSERT_TRUE(group.IsInteractable(broom));
    group.Interact(broom);
    // At 0.45 s the broom is still on its 0.5 s way. The next step reaches 0.6 s, when the first
    // mushroom is 0.1 s into its stretch and the second has 0.1 s to wait.
    scene.Seconds(0.45f);
    EXPECT_TRUE(group.CanActivate());
    EXPECT_FALSE(Started(group, 0));
    scene.Seconds(0.15f);
    EXPECT_FALSE(group.CanActivate());
    EXPECT_TRUE(Started(group, 0));
    EXPECT_FALSE(Started(group, 1));
    // By 3.1 s all is over: the last pop starts at 1.3 s and ends at 1.9 s.
    scene.Seconds(2.5f);
    EXPECT_EQ(Popped(group), std::vector<bool>(5, true));
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(group.PoisonMaterial()->GetFloat(Mushrooms::POISIONING_MATERIAL_FLOAT), 0);
    EXPECT_FALSE(group.IsInteractable(broom));
    EXPECT_EQ(scene.restore->registrations[GROUP_ID], 1);
}

TEST_F(MushroomsTest, AGroupStartedWhileRegisteredIsUsedUpAndHidden) {
    // The registration has to come before the spawn, because the group asks the restore service
    // only once, when it starts.
    scene.restore->ProcessObject(GROUP_ID, 4);
    Mushrooms& group = NewGroup();
    EXPECT_FALSE(group.CanActivate());
    for (const Mushroom& m : group.Items()) {
        EXPECT_FALSE(m.clickableObject->GetGameObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace game::Locations::Bath::Props
