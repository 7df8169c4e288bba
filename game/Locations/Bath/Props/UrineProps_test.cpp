/*
 * Plays whole cleanings of the shipped puddle template in a test bath scene and compares them with
 * the timings in UrineProps. The fixture patches the template's text, instantiates it with the
 * scene's services and steps the scene, so that a test receives a puddle that has started. The
 * tests then move time on in steps placed just before or after a phase ends, and read the pieces,
 * the broom and the restore service's records. Changing a duration constant or the number of
 * pieces in the template means adjusting these steps too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Bath/Props/Broom.h"
#include "game/Locations/Bath/Props/UrineProps.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

constexpr const char* PUDDLE_ID = "bathroom/urine_01";

// Parsed templates are held in the fixture so that they live as long as the test that instantiated
// them.
class UrinePropsTest : public ::testing::Test {
protected:
    // The shipped puddle under `id`, vanishing by `vanish`.
    UrineProps& NewPuddle(const std::string& id = PUDDLE_ID, const engine::Vector3& at = {0, 0, 0},
                          const std::string& vanish = "Scale") {
        std::ifstream file(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/templates/PF_UrinePuddle.json");
        std::stringstream text;
        text << file.rdbuf();
        std::string json = text.str();
        // The edits are made on raw text before parsing, so the search strings must match the
        // template's spacing exactly.
        Replace(json, R"("_id": "")", R"("_id": ")" + id + "\"");
        Replace(json, R"("_animationType": "Scale")", R"("_animationType": ")" + vanish + "\"");
        templates.push_back(UI::Testing::TemplateFromJson("PF_UrinePuddle", json));
        engine::InstantiateParams params;
        params.position = at;
        // Services are injected before the object awakes, because Start already asks the restore
        // service about the puddle's id.
        params.beforeAwake = [this](engine::GameObject& root) { scene.bath->InjectInstance(root); };
        UrineProps& puddle =
            *engine::Instantiate(templates.back()->Root(), params).GetComponent<UrineProps>();
        scene.Frames(2);
        return puddle;
    }
    // Changes the first match only. A failed ASSERT leaves just this helper: the test is marked as
    // failed, but NewPuddle goes on with the unpatched text.
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    StatableObject& NewBroom(const engine::Vector3& at = {3, 0.8f, -1}) {
        StatableObject& broom = scene.Prop("PF_Broom", at);
        scene.Frames(2);
        return broom;
    }
    static std::vector<bool> Active(const UrineProps& puddle) {
        std::vector<bool> out;
        for (const auto& piece : puddle.Pieces()) {
            out.push_back(piece->GetGameObject().ActiveSelf());
        }
        return out;
    }
    // The same target BroomAnimation flies to, so a test can measure how far the broom is from it.
    static engine::Vector3 Above(const engine::Transform& piece, float offset) {
        return piece.Position() + engine::Vector3::up * offset;
    }

    Testing::BathScene scene;
    std::vector<std::shared_ptr<engine::Template>> templates;
};

TEST_F(UrinePropsTest, TheBroomSweepsThePiecesInOrderAndIsPutDownAtTheFinishPoint) {
    UrineProps& puddle = NewPuddle();
    StatableObject& broomProp = NewBroom();
    Broom& broom = *broomProp.GetComponent<Broom>();
    ASSERT_TRUE(puddle.IsInteractable(broomProp));
    puddle.Interact(broomProp);
    // Used up and registered from the first step, the broom held still by the sweep.
    EXPECT_FALSE(puddle.CanActivate());
    EXPECT_FALSE(puddle.IsInteractable(broomProp));
    EXPECT_EQ(scene.restore->registrations[PUDDLE_ID], 1);
    EXPECT_TRUE(broomProp.GetComponent<engine::Rigidbody>()->IsKinematic());

    const float offset = broom.OffsetFromFloor();
    std::vector<int> variants;
    // One pass moves time on by 0.5 + 0.6 + 0.65 = 1.75 s, while the sweep of a piece takes 0.5 +
    // 1.2 = 1.7 s. The checks thus fall about 0.05 s further behind the sweep with each piece,
    // some 0.15 s after three, which still lands them in the right phase.
    for (size_t i = 0; i < puddle.Pieces().size(); ++i) {
        engine::Transform& piece = *puddle.Pieces()[i];
        scene.Seconds(0.5f);  // the flight to the piece
        EXPECT_LT((broomProp.GetTransform().Position() - Above(piece, offset)).Magnitude(), 0.05f) << i;
        variants.push_back(broom.AnimationVariant());
        EXPECT_TRUE(broom.DustParticlesActive()) << i;
        EXPECT_TRUE(piece.GetGameObject().ActiveSelf()) << i;
        scene.Seconds(0.6f);  // halfway through the shrink
        EXPECT_TRUE(piece.GetGameObject().ActiveSelf()) << i;
        EXPECT_LT(piece.LocalScale().x, 0.5f) << i;
        scene.Seconds(0.65f);
        EXPECT_FALSE(piece.GetGameObject().ActiveSelf()) << i;
        EXPECT_FALSE(broom.DustParticlesActive()) << i;
    }
    // The variant moves on by one per piece and wraps after 2. The count lives in the broom, not
    // the puddle, so the next puddle begins with 1 again.
    EXPECT_EQ(variants, (std::vector<int>{1, 2, 0}));
    scene.Seconds(0.6f);
    engine::Transform& finish = *puddle.GetTransform().Find("FinishPoint");
    EXPECT_LT((broomProp.GetTransform().Position() - Above(finish, offset)).Magnitude(), 0.05f);
    EXPECT_TRUE(broomProp.GetComponent<engine::Rigidbody>()->IsKinematic());

    // The next puddle's first step takes the next variant; a swept puddle refuses a second sweep.
    UrineProps& other = NewPuddle("bathroom/urine_02", {-3, 0, 0});
    other.Interact(broomProp);
    scene.Seconds(0.55f);
    EXPECT_EQ(broom.AnimationVariant(), 1);
    // Called directly, past IsInteractable, to reach the guard inside BroomUrine itself; the
    // registration count must not grow.
    puddle.BroomUrine(engine::Ref<Broom>(&broom)).Forget();
    EXPECT_EQ(scene.restore->registrations[PUDDLE_ID], 1);
}

// Three steps of 0.6 s make 1.8 s. The checks sit at 0.3 s, when the first move has just ended, at
// 1.6 s, when the piece is still on, and at 1.85 s, when it must be off.
TEST_F(UrinePropsTest, AGradualVanishTakesThreeJerksOf0_6SecondsAndEndsWhereItBeganWithZeroScale) {
    UrineProps& puddle = NewPuddle(PUDDLE_ID, {0, 0, 0}, "DecreaseGradually");
    engine::Transform& last = *puddle.Pieces().back();
    const engine::Vector3 start = last.LocalPosition();
    EXPECT_EQ(puddle.ClearUrineProps(), ObjectType::Urine);
    // All but the last at once; the last jerks aside and back.
    EXPECT_EQ(Active(puddle), (std::vector<bool>{false, false, true}));
    scene.Seconds(0.3f);
    EXPECT_NEAR(last.LocalPosition().x, start.x - 0.2f, 0.02f);
    scene.Seconds(1.3f);
    EXPECT_TRUE(last.GetGameObject().ActiveSelf());
    scene.Seconds(0.25f);
    EXPECT_FALSE(last.GetGameObject().ActiveSelf());
    EXPECT_LT((last.LocalPosition() - start).Magnitude(), 0.001f);
    EXPECT_LT(last.LocalScale().Magnitude(), 0.001f);
    EXPECT_TRUE(puddle.CanActivate());
}

TEST_F(UrinePropsTest, ADippedPropTakesTheEffectAndThePiecesVanishButThePuddleIsNotUsedUp) {
    UrineProps& puddle = NewPuddle();
    StatableObject& crate = scene.Prop("PF_Crate", {2, 0.3f, 0});
    scene.Frames(2);
    ASSERT_TRUE(puddle.IsInteractable(crate));
    puddle.Interact(crate);
    EXPECT_EQ(crate.CurrentState(), StateType::Dirty);
    EXPECT_EQ(Active(puddle), (std::vector<bool>{false, false, true}));
    // Longer than the 1.2 s of the Scale vanish, so the last piece has finished too.
    scene.Seconds(1.3f);
    EXPECT_EQ(Active(puddle), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(puddle.CanActivate());
    // Looked up with count, since indexing the records would create the very entry that must be
    // absent.
    EXPECT_EQ(scene.restore->registrations.count(PUDDLE_ID), 0u);
    // Still swept by the broom afterwards.
    StatableObject& broom = NewBroom();
    EXPECT_TRUE(puddle.IsInteractable(broom));
}

TEST_F(UrinePropsTest, ASweptPuddleStartsSweptWhileRegisteredAndWholeAfterItsRestoreTime) {
    UrineProps& puddle = NewPuddle();
    puddle.Interact(NewBroom());
    // The full sweep takes about 5.6 s: three pieces of 1.7 s and 0.5 s to the finish point.
    scene.Seconds(6);
    engine::Object::Destroy(puddle.GetGameObject());
    scene.Frames(2);
    UrineProps& again = NewPuddle();
    EXPECT_FALSE(again.CanActivate());
    EXPECT_EQ(Active(again), (std::vector<bool>{false, false, false}));
    engine::Object::Destroy(again.GetGameObject());
    // Ends the restore time by hand, before the next puddle with this id starts and asks about it.
    scene.restore->Expire(PUDDLE_ID);
    scene.Frames(2);
    UrineProps& whole = NewPuddle();
    EXPECT_TRUE(whole.CanActivate());
    EXPECT_EQ(Active(whole), (std::vector<bool>{true, true, true}));
}

TEST_F(UrinePropsTest, TheDustLoopStartsDustWhileItRunsAndEndsWithTheBroom) {
    StatableObject& broomProp = NewBroom();
    Broom& broom = *broomProp.GetComponent<Broom>();
    broom.PlayDustParticles(true);
    scene.Seconds(0.35f);
    int playing = 0;
    for (engine::ParticleSystem* dust :
         broomProp.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        playing += dust->IsPlaying() ? 1 : 0;
    }
    // At least one is enough: the loop need not have every particle system running at the same
    // moment.
    EXPECT_GE(playing, 1);
    broom.StopDustParticles();
    for (engine::ParticleSystem* dust :
         broomProp.GetGameObject().GetComponentsInChildren<engine::ParticleSystem>()) {
        EXPECT_FALSE(dust->IsEmitting());
    }
    // Started again so that a dust loop is pending when the broom is destroyed below.
    broom.PlayDustParticles(true);
    // A broom destroyed mid-loop and mid-sweep: its pending steps go with it.
    UrineProps& puddle = NewPuddle();
    puddle.Interact(broomProp);
    // The flight ends at 0.5 s, so the broom is destroyed about 0.2 s into the first piece's
    // vanish, while the sweep is waiting. The 3 s after that let the wait end and the task find
    // its broom Ref empty.
    scene.Seconds(0.7f);
    engine::Object::Destroy(broomProp.GetGameObject());
    scene.Seconds(3);
    // Losing the broom does not give the puddle back; it was used up when the sweep began.
    EXPECT_FALSE(puddle.CanActivate());
}

}  // namespace
}  // namespace game::Locations::Bath::Props
