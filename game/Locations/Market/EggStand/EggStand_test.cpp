/*
 * Plays the egg stand in a test market scene: an egg is spawned and handed to the stand, then
 * scene time is run forward to look at the flight, the unlocking and the prize. The fixture holds
 * the scene, the stand and the egg templates, and a test calls Build before it uses the stand. A
 * derived fixture starts from saves in which the egg is already placed. Two further tests need no
 * fixture: one turns a locker door by taps, the other counts props in the mall template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Market/EggStand/EggStand.h"
#include "game/Locations/Market/FruitArea/FruitShelving.h"
#include "game/Locations/Market/Props/MarketLockerProps.h"
#include "game/Locations/Market/SecurityCamera/CameraProps.h"
#include "game/Locations/Market/TVStand/TVStandController.h"
#include "game/Locations/Market/Testing_test.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Market::EggStand {
namespace {

using InteractableObjectsBase::StatableObject;

// A carriable of the golden egg's kind, as the held-object finder hands it to the stand.
const char* GOLDEN_EGG = R"({"name": "TestGoldenEgg", "layer": "Dragable", "components": [
    {"type": "BoxCollider", "fields": {"_size": {"x": 0.2, "y": 0.26, "z": 0.2}}},
    {"type": "Rigidbody", "fields": {"_mass": 0.2}},
    {"type": "StatableObject", "fields": {"_objectType": "GoldenEgg", "_objectUpdateType": "Rare",
        "_objectCollider": {"ref": "", "component": "BoxCollider"}}},
    {"type": "TemplateObjectPositionSavable", "fields": {"_savableId": "street/golden_egg",
        "_rigidbody": {"ref": "", "component": "Rigidbody"}, "_collider": {"ref": "", "component": "BoxCollider"}}}]})";

// Times in these tests run from Interact: the egg is on the cradle by 0.62 s, the stand is
// unlocked by 1.02 s, the prize is full size by about 1.67 s and is gone, counted as found, about
// a second later.
class EggStandTest : public ::testing::Test {
protected:
    explicit EggStandTest(std::shared_ptr<WashingZone::Testing::MemorySavingService> saving = nullptr)
        : scene(std::move(saving)) {}
    // May be called again after the stand is destroyed: the new one is spawned in the same scene,
    // over the same saves, and replaces the pointer.
    void Build() {
        stand = &scene.SpawnComponent<EggStand>("PF_EggStand", {8.5f, 1.4f, 1.6f});
        scene.Frames(2);
    }
    // Makes an egg-shaped object of the given kind by swapping the type text in the JSON; "Egg"
    // yields "_objectType": "Egg" and leaves the rest alone. The text searched for must match
    // GOLDEN_EGG to the space, or find returns npos and replace throws std::out_of_range.
    StatableObject& Egg(const std::string& kind = "GoldenEgg") {
        std::string json = GOLDEN_EGG;
        const std::string type = R"("_objectType": "GoldenEgg")";
        json.replace(json.find(type), type.size(), R"("_objectType": ")" + kind + "\"");
        _templates.push_back(UI::Testing::TemplateFromJson("TestEgg", json));
        engine::InstantiateParams params;
        params.position = engine::Vector3(7.5f, 1.2f, 1.0f);
        engine::GameObject& egg =
            scene.game.cat.assets.Instantiate(_templates.back(), params, scene.market.get());
        scene.Frames(1);
        return *egg.GetComponent<StatableObject>();
    }
    bool EggShown() const { return stand->GetTransform().Find("EggOnStand")->GetGameObject().ActiveSelf(); }
    Customization::CustomizationService& Customizations() {
        return *scene.game.cat.container->Resolve<Customization::CustomizationService>();
    }
    bool Found() {
        return Customizations().CheckFoundCustomizationItem(
            Customization::CustomizationItemType::PoliceBoots);
    }

    Testing::MarketScene scene;
    // Owned by the scene and null until Build. After a test destroys the stand the pointer is
    // stale until Build sets it again.
    EggStand* stand = nullptr;
    std::vector<std::shared_ptr<engine::Template>> _templates;
};

TEST_F(EggStandTest, OnlyTheGoldenEggIsTakenAndOnlyOnce) {
    Build();
    StatableObject& crate = Egg("Egg");
    StatableObject& egg = Egg();
    EXPECT_FALSE(EggShown());
    EXPECT_FALSE(stand->IsInteractable(crate));
    EXPECT_TRUE(stand->IsInteractable(egg));
    stand->Interact(crate);
    scene.Seconds(1.0f);
    EXPECT_FALSE(stand->IsUnlocked()) << "another object released over it does nothing";

    // A Ref reads as null once its object is destroyed, whereas the plain reference egg would
    // dangle after the stand removes the object.
    engine::Ref<engine::GameObject> eggObject(&egg.GetGameObject());
    const engine::Vector3 cradle = stand->GetTransform().Find("EggPoint")->Position();
    stand->Interact(egg);
    scene.Seconds(0.62f);
    ASSERT_TRUE(eggObject);
    EXPECT_LT(engine::Vector3::Distance(eggObject->GetTransform().Position(), cradle), 0.05f)
        << "on the cradle";
    EXPECT_FALSE(stand->IsUnlocked()) << "the landing pause runs first";
    scene.Seconds(0.4f);
    EXPECT_FALSE(eggObject) << "the egg object is removed";
    EXPECT_TRUE(stand->IsUnlocked());
    EXPECT_TRUE(EggShown());
    EXPECT_FALSE(stand->IsInteractable(Egg())) << "an unlocked stand takes no egg";

    // The prize grows out of the stand to a scale of one, flies to the camera and is found.
    ASSERT_NE(stand->Prize(), nullptr);
    // While it grows the prize hangs under the stand, so destroying the stand at this stage takes
    // it along.
    EXPECT_EQ(&stand->Prize()->GetTransform().Parent()->GetGameObject(), &stand->GetGameObject());
    scene.Seconds(0.65f);
    EXPECT_NEAR(stand->Prize()->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(stand->Prize()->GetTransform().LocalScale().z, 1.0f, 1e-4f);
    EXPECT_FALSE(Found());
    scene.Seconds(1.0f);
    EXPECT_EQ(stand->Prize(), nullptr);
    EXPECT_TRUE(Found());
}

TEST_F(EggStandTest, AStandGoneDuringTheFlightStaysLockedAndKeepsTheEgg) {
    Build();
    StatableObject& egg = Egg();
    engine::Ref<engine::GameObject> eggObject(&egg.GetGameObject());
    stand->Interact(egg);
    // 0.3 s is short of the landing: the egg has not been used up and no unlocking is saved, so
    // the second stand, built over the same saves, starts locked.
    scene.Seconds(0.3f);
    engine::GameObject::Destroy(stand->GetGameObject());
    scene.Seconds(1.0f);
    EXPECT_TRUE(eggObject);
    Build();
    EXPECT_FALSE(stand->IsUnlocked());
    EXPECT_FALSE(EggShown());
}

TEST_F(EggStandTest, AStandGoneWhileThePrizeGrowsStillGivesThePrizeOnce) {
    Build();
    stand->Interact(Egg());
    // Just past the unlocking. The first test shows the prize still not found at about 1.67 s, so
    // here the finding has to come from the stand's own end.
    scene.Seconds(1.1f);
    ASSERT_TRUE(stand->IsUnlocked());
    engine::Ref<engine::GameObject> prize(stand->Prize());
    ASSERT_TRUE(prize);
    engine::GameObject::Destroy(stand->GetGameObject());
    scene.Frames(2);
    EXPECT_TRUE(Found()) << "recorded as found when the stand went";
    EXPECT_FALSE(prize) << "no prize is left in the scene";
}

// The next run over the saves of the one before.
class EggStandRestartTest : public EggStandTest {
protected:
    // Static because it runs to make the base constructor's argument, before the fixture exists.
    // The flag has to be in the store before a stand is built over it.
    static std::shared_ptr<WashingZone::Testing::MemorySavingService> Placed() {
        auto saving = std::make_shared<WashingZone::Testing::MemorySavingService>();
        saving->ResetPackage<bool>(EggStand::EGG_UNLOCKED, true);
        return saving;
    }
    EggStandRestartTest() : EggStandTest(Placed()) {}
};

TEST_F(EggStandRestartTest, AfterARestartThePlacedEggShowsAndTheStandNoLongerReacts) {
    Build();
    EXPECT_TRUE(EggShown());
    StatableObject& egg = Egg();
    EXPECT_FALSE(stand->IsInteractable(egg));
    stand->Interact(egg);
    // Long enough to tell: a stand that took the egg would have its prize out by 1.02 s and still
    // hold it at 1.5 s.
    scene.Seconds(1.5f);
    EXPECT_EQ(stand->Prize(), nullptr);
}

TEST(MarketLockerTest, TapsOpenAndShutTheDoorAndATapMidwayTurnsItBack) {
    Testing::MarketScene scene;
    auto& locker = scene.SpawnComponent<Props::MarketLockerProps>("PF_MarketLocker");
    auto& open = scene.SpawnComponent<Props::MarketLockerProps>("PF_MarketLockerOpen", {1, 0, 0});
    scene.Frames(2);
    // Measures the hinge's turn from where its right axis points: a facing of (-0.34, 0, -0.94)
    // gives atan2(0.94, -0.34), about 110 degrees. An arcsine would fold angles beyond 90 degrees
    // back.
    auto yaw = [](Props::MarketLockerProps& l) {
        const engine::Vector3 facing = l.Hinge()->LocalRotation() * engine::Vector3::right;
        return std::atan2(-facing.z, facing.x) * engine::Mathf::Rad2Deg;
    };
    EXPECT_FALSE(locker.IsOpen());
    EXPECT_NEAR(yaw(locker), 0.0f, 0.5f);
    EXPECT_TRUE(open.IsOpen()) << "the editor state, with its pose";
    EXPECT_NEAR(yaw(open), 110.0f, 0.5f);

    auto* clickable = locker.Hinge()->GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>();
    clickable->Click();
    scene.Seconds(0.6f);
    EXPECT_TRUE(locker.IsOpen());
    EXPECT_NEAR(yaw(locker), 110.0f, 0.5f);

    clickable->Click();
    // A third of the 0.6 s that was enough for a whole turn, so the door is caught between its
    // ends.
    scene.Seconds(0.2f);
    const float midway = yaw(locker);
    EXPECT_GT(midway, 1.0f);
    clickable->Click();  // opens again from where it is
    // So soon after the tap the angle is compared with midway, not with either end, while IsOpen
    // must already say open.
    scene.Seconds(0.02f);
    EXPECT_TRUE(locker.IsOpen());
    EXPECT_NEAR(yaw(locker), midway, 15.0f);
    scene.Seconds(0.6f);
    EXPECT_NEAR(yaw(locker), 110.0f, 0.5f);
}

// The shipped mall holds the market's props and the egg stand, ready for the golden egg.
TEST(MallTemplateTest, TheMallHoldsTheMarketAndTheEggStand) {
    Testing::MarketScene scene;
    CatInteractableObjectsBase::Testing::PlaceStandIns places;
    std::shared_ptr<engine::DiContainer> container = scene.market->CreateChild();
    places.Install(*container);
    container->Start();
    engine::GameObject& mall = scene.game.cat.assets.Instantiate(
        scene.game.cat.assets.LoadTemplate("PF_Mall_Location"), {}, container.get());
    // The fruit shelf fills when its camera reports its state, so the counts wait a few frames.
    scene.Frames(3);
    EXPECT_EQ(mall.GetComponentsInChildren<EggStand>().size(), 1u);
    EXPECT_EQ(mall.GetComponentsInChildren<Props::MarketLockerProps>().size(), 3u);
    EXPECT_EQ(mall.GetComponentsInChildren<TVStand::TVStandController>().size(), 1u);
    EXPECT_EQ(mall.GetComponentsInChildren<SecurityCamera::CameraProps>().size(), 1u);
    auto* stand = mall.GetComponentInChildren<EggStand>();
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(engine::LayerMask::LayerToName(stand->GetGameObject().Layer()), "Interactable");
    EXPECT_FALSE(stand->IsUnlocked());
    EXPECT_EQ(mall.GetComponentInChildren<FruitArea::FruitShelving>()->Items().size(), 6u);
}

}  // namespace
}  // namespace game::Locations::Market::EggStand
