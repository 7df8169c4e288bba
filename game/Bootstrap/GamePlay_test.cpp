// The real game scenes (the application's own start-up, scene and templates, no test fixture) played
// with the pointer: taps within one frame, clicks and presses on the header, a throw and its landing.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsPuppet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/CurrencyPanel/CurrencyPanel.h"
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/StandIns/CatStage.h"
#include "game/Utils/CameraShake/Shaker.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Bootstrap {
namespace {

using engine::Vector3;

// The game on the headless platform's 540 x 960 screen, run to the point where the cat stands in the
// game scene; the pointer is driven as the platform drives it, before each frame.
class GamePlayTest : public ::testing::Test {
protected:
    GamePlayTest() {
        Testing::DismissOffers(_run.Project(), [this] { Frames(60); });
    }

    void Frame(std::string_view steps = {}, const Vector3& at = Vector3::zero) { _run.Frame(steps, at); }
    void Frames(int count) { _run.Frames(count); }
    // A press at `from`, moves to `to` over `steps` frames, the release at `to` on the next frame.
    void Stroke(const Vector3& from, const Vector3& to, int steps) {
        Frame("d", from);
        for (int i = 1; i <= steps; ++i) {
            Frame("m", from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Frame("u", to);
    }

    engine::DiContainer& Scene() { return _run.Scene(); }
    template <class T>
    std::shared_ptr<T> Get(const char* id = nullptr) {
        return id ? Scene().Resolve<T>(id) : Scene().Resolve<T>();
    }
    Cat::Cat& TheCat() { return Get<Cat::ISpawnCatService>()->GetCat(); }
    std::string State() {
        auto* state = TheCat().CurrentState();
        return state ? std::string(state->StateName()) : "none";
    }
    engine::Camera& Camera() { return *engine::Camera::Main(); }
    Vector3 Pixel(const Vector3& world) { return Camera().WorldToScreenPoint(world); }
    static Vector3 Center(const engine::Transform& transform) {
        const auto corners = dynamic_cast<const engine::ui::RectTransform&>(transform).GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    std::size_t Lines(const std::string& part) const { return _run.Lines(part); }

    Utils::Testing::TempDir _data;
    Testing::GameRun _run{_data.Path()};
};

TEST_F(GamePlayTest, ATapWithinOneFrameEndsItsPressOnTheCatOnACrateAndOnEmptyGround) {
    struct Case {
        const char* name;
        Vector3 world;
    };
    const Case cases[] = {
        {"the cat", {0.0f, 0.6f, 0.0f}},
        {"a crate", {-1.4f, 0.2f, 0.0f}},
        {"empty ground", {-0.8f, 1.6f, 0.0f}},
    };
    auto connector = Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    auto scroller = Get<CameraRelated::Services::GameCameraScrollerService>();
    engine::Rigidbody* crate =
        engine::GameObject::Find("Crate_06")->GetTransform().GetChild(0).GetComponent<engine::Rigidbody>();
    ASSERT_NE(crate, nullptr);
    const engine::Ref<engine::GameObject> tapped(&crate->GetGameObject());
    int connections = 0;
    int releases = 0;
    connector->BodyConnected().Add([&](engine::Rigidbody*) { ++connections; });
    connector->BodyReleased().Add([&](engine::Rigidbody*, bool) { ++releases; });
    for (const Case& c : cases) {
        ASSERT_EQ(State(), "CatIdleState") << c.name;
        const int connectedBefore = connections;
        const int releasedBefore = releases;
        Frame("du", Pixel(c.world));
        EXPECT_EQ(connections - connectedBefore, releases - releasedBefore) << c.name << ": as many releases";
        EXPECT_EQ(connector->JointedRigidbody(), nullptr) << c.name;
        EXPECT_FALSE(connector->IsCatConnected()) << c.name;
        EXPECT_FALSE(scroller->IsScrolling()) << c.name;
        Frames(90);
        EXPECT_EQ(Camera().GetTransform().Position(), Cat::CatStage::CAMERA_POSITION)
            << c.name << ": no zoom-out held open";
    }
    EXPECT_EQ(connections, 2) << "the cat and the crate were picked up for their one frame";
    // The crate's quick tap was a click: it flew into the bag.
    EXPECT_EQ(tapped.Get(), nullptr);
    EXPECT_EQ(Get<Inventory::IInventoryService>()->Repository().FindIndexOfItem(
                  "Crate", false, InteractableObjectsBase::StateType::Blank),
              1);

    // The next press elsewhere does not fling a crate, and the next press on the cat lifts it.
    crate =
        engine::GameObject::Find("Crate_07")->GetTransform().GetChild(0).GetComponent<engine::Rigidbody>();
    const Vector3 crateAt = crate->Position();
    Stroke(Pixel({-0.8f, 1.6f, 0}), Pixel({-0.4f, 1.6f, 0}), 6);
    Frames(30);
    EXPECT_LT((crate->Position() - crateAt).Magnitude(), 0.01f);
    EXPECT_EQ(State(), "CatIdleState");
    Frame("d", Pixel({0, 0.6f, 0}));
    for (int i = 1; i <= 8; ++i) {
        Frame("m", Pixel({0, 0.6f + 0.2f * static_cast<float>(i), 0}));
    }
    EXPECT_TRUE(connector->IsCatConnected());
    EXPECT_EQ(State(), "CatDragState");
    Frame("u", Pixel({0, 2.2f, 0}));
    EXPECT_FALSE(connector->IsCatConnected());
}

TEST_F(GamePlayTest, AClickOnTheSoftCurrencyCounterOpensTheShopAndThePressesOnTheHeaderDoNotScroll) {
    auto header = Get<UI::Components::HeaderComponent::Header>();
    auto navigator = Get<Navigation::Stack::StackNavigator>("GameHorizontalStackNavigator");
    auto scroller = Get<CameraRelated::Services::GameCameraScrollerService>();
    const Vector3 soft = Center(header->SoftCurrencyPanel()->GetTransform());
    const Vector3 hard = Center(header->HardCurrencyPanel()->GetTransform());
    ASSERT_GT(soft.y, 860.0f) << "the counters sit at the top of the screen";
    const Vector3 rest = Camera().GetTransform().Position();

    // A drag that starts on a counter scrolls nothing (and, moved away, clicks nothing).
    Frame("d", hard);
    for (int i = 1; i <= 10; ++i) {
        Frame("m", hard - Vector3(20.0f * static_cast<float>(i), 0, 0));
        EXPECT_FALSE(scroller->IsScrolling()) << i;
    }
    Frame("u", hard - Vector3(200, 0, 0));
    Frames(60);
    EXPECT_EQ(Camera().GetTransform().Position(), rest);
    EXPECT_EQ(Lines(UI::Root::Screens::ShopScreen::OPENED_LOG), 0u);

    Frame("d", soft);
    Frame("u", soft);
    Frames(2);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::ShopScreen*>(navigator->Current()), nullptr);
    EXPECT_EQ(Lines(UI::Root::Screens::ShopScreen::OPENED_LOG), 1u);
    Frame("du", soft);  // a second click while the shop is open pushes nothing
    Frames(2);
    EXPECT_EQ(Lines(UI::Root::Screens::ShopScreen::OPENED_LOG), 1u);

    // The clicked counter does not keep the pointer "on the UI": once the shop is closed, a drag on the
    // scene scrolls.
    navigator->Pop();
    Frames(30);
    Frame("d", Pixel({-1.0f, 1.6f, 0}));
    Frame("m", Pixel({-0.5f, 1.6f, 0}));
    EXPECT_TRUE(scroller->IsScrolling());
    Frame("u", Pixel({-0.5f, 1.6f, 0}));
}

TEST_F(GamePlayTest, AfterAThrowWhoseLandingShakesTheCameraDuringItsGlideBackTheCameraRestsWhereItWas) {
    Utils::CameraShake::Shaker* shaker = Camera().GetGameObject().GetComponent<Utils::CameraShake::Shaker>();
    ASSERT_NE(shaker, nullptr);
    const Vector3 rest = Camera().GetTransform().Position();
    ASSERT_EQ(rest, Cat::CatStage::CAMERA_POSITION);
    // Lifted up by 1.4 units, held while the camera pulls back, then flung down to the right and let go.
    const Vector3 torso(0, 0.6f, 0);
    Frame("d", Pixel(torso));
    for (int i = 1; i <= 7; ++i) {
        Frame("m", Pixel(torso + Vector3(0, 0.2f * static_cast<float>(i), 0)));
    }
    ASSERT_EQ(State(), "CatDragState");
    Frames(40);  // held up while the camera pulls back
    EXPECT_LT(Camera().GetTransform().Position().z, rest.z - 0.5f) << "zoomed out while dragged";
    for (int i = 1; i <= 3; ++i) {
        Frame("m",
              Pixel(torso + Vector3(0.4f * static_cast<float>(i), 1.4f - 0.45f * static_cast<float>(i), 0)));
    }
    Frame("u", Pixel(torso + Vector3(1.2f, 0.05f, 0)));
    bool shookWhileGliding = false;
    for (int frame = 0; frame < 36; ++frame) {  // the 0.6 s glide back
        Frame();
        shookWhileGliding = shookWhileGliding || (shaker->Offset().Magnitude() > 1e-4f &&
                                                  Camera().GetTransform().Position().z < rest.z - 1e-3f);
    }
    EXPECT_TRUE(shookWhileGliding) << "the landing's shake began before the camera was back";
    Frames(120);
    EXPECT_EQ(shaker->Offset(), Vector3::zero);
    const Vector3 camera = Camera().GetTransform().Position();
    EXPECT_NEAR(camera.y, rest.y, 1e-4f);
    EXPECT_NEAR(camera.z, rest.z, 1e-4f) << "back at its distance, not where the shake began";
}

// How far each joint of the cat's ragdoll is from holding: the distance between the joint's anchor on its
// body and the same point on the connected body as the template placed them.
class JointGaps {
public:
    explicit JointGaps(Cat::Cat& cat) {
        for (const engine::PuppetMuscle& muscle : cat.Puppet().Muscles()) {
            for (engine::Joint* joint : muscle.body->GetGameObject().GetComponents<engine::Joint>()) {
                engine::Rigidbody* other = joint->ConnectedBody();
                if (!other) {
                    continue;
                }
                const Vector3 anchor = WorldAnchor(*joint);
                _joints.push_back(
                    {joint, engine::Quaternion::Inverse(other->Rotation()) * (anchor - other->Position())});
            }
        }
    }
    std::size_t Count() const { return _joints.size(); }
    // The largest gap now, and the joint's object.
    std::pair<float, std::string> Largest() const {
        std::pair<float, std::string> largest{0.0f, ""};
        for (const Entry& entry : _joints) {
            engine::Rigidbody& other = *entry.joint->ConnectedBody();
            const Vector3 connected = other.Position() + other.Rotation() * entry.connectedLocal;
            const float gap = Vector3::Distance(WorldAnchor(*entry.joint), connected);
            if (gap > largest.first) {
                largest = {gap, entry.joint->GetGameObject().Name()};
            }
        }
        return largest;
    }

private:
    struct Entry {
        engine::Joint* joint;
        Vector3 connectedLocal;
    };
    static Vector3 WorldAnchor(const engine::Joint& joint) {
        const engine::Rigidbody& body = *joint.GetGameObject().GetComponent<engine::Rigidbody>();
        return body.Position() +
               body.Rotation() * Vector3::Scale(joint.GetTransform().LossyScale(), joint.Anchor());
    }
    std::vector<Entry> _joints;
};

TEST_F(GamePlayTest, AFastDragKeepsTheRagdollInTheAnimatedPoseAsWholeAsWhenHeldStill) {
    const Vector3 torso(0, 0.6f, 0);
    Frame("d", Pixel(torso));
    for (int i = 1; i <= 8; ++i) {
        Frame("m", Pixel(torso + Vector3(0, 0.2f * static_cast<float>(i), 0)));
    }
    ASSERT_EQ(State(), "CatDragState");
    ASSERT_EQ(TheCat().Puppet().Mode(), engine::PuppetMode::Kinematic);
    JointGaps gaps(TheCat());
    ASSERT_EQ(gaps.Count(), 6u);
    const auto offTarget = [&] {
        float most = 0.0f;
        for (const engine::PuppetMuscle& muscle : TheCat().Puppet().Muscles()) {
            most = std::max(most, Vector3::Distance(muscle.body->Position(), muscle.target->Position()));
        }
        return most;
    };
    // Held still for the drag animation's whole loop: the pose's own gaps.
    float still = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        Frame("m", Pixel(torso + Vector3(0, 1.6f, 0)));
        still = std::max(still, gaps.Largest().first);
    }
    // Side to side across the screen, half a screen width a frame, for the same loops.
    std::pair<float, std::string> fast{0.0f, ""};
    float drift = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        const float x = frame % 8 < 4 ? -250.0f : 250.0f;
        Frame("m", Vector3(270.0f + x, 640.0f + static_cast<float>(frame % 3) * 60.0f, 0));
        if (const auto now = gaps.Largest(); now.first > fast.first) {
            fast = now;
        }
        drift = std::max(drift, offTarget());
    }
    // (The lean follows the speed, so the targets move on a little after the last step of a frame.)
    EXPECT_LT(drift, 0.02f) << "every body on its animated target after every frame";
    // The clips turn the tail about its middle rather than its root, so the pose itself opens the tail's
    // joint by up to a quarter unit as the cat leans; a part left a step behind opened it by more than one.
    EXPECT_LT(fast.first, still + 0.15f) << fast.second << ": no part comes off at speed";
    Frame("u", Vector3(270, 640, 0));
}

// The HUD: the inventory button slides the bar out and back while the needs row gives way, and a tap on
// the satiety bar moves the game to the mall.
TEST_F(GamePlayTest, TheInventoryButtonTogglesTheBarAndTheSatietyBarLeadsToTheMall) {
    auto navigator = Get<Navigation::Stack::StackNavigator>("GameHorizontalStackNavigator");
    auto* main = dynamic_cast<UI::Root::Screens::MainScreen*>(navigator->Current());
    ASSERT_NE(main, nullptr);
    engine::GameObject& panel = main->PropertyPanel()->GetGameObject();
    const Vector3 bag = Center(*main->InventoryScreen()->InventoryButtonTransform());
    EXPECT_TRUE(panel.ActiveSelf());
    Frame("d", bag);
    Frame("u", bag);
    Frames(20);
    EXPECT_EQ(Lines("Inventory bar: shown"), 1u);
    EXPECT_FALSE(panel.ActiveSelf());
    // The bar registered its raycaster: a dragged item released over the third cell would land there.
    using UI::UIRaycaster::Raycasters;
    auto raycaster = Get<UI::UIRaycaster::GlobalUIRaycaster>();
    const auto* third = main->InventoryScreen()->View()->InventoryCells()[2].Get();
    const Vector3 cell = Center(third->GetTransform());
    Frame("m", cell);
    EXPECT_TRUE(raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster));
    EXPECT_EQ(raycaster->TryFindObjectByRaycast<UI::Root::Inventory::InventoryViewCell>(
                  Raycasters::InventoryUIRaycaster),
              third);
    Frame("du", bag);
    Frames(5);
    EXPECT_FALSE(panel.ActiveSelf()) << "back only after the bar's hide";
    Frames(20);
    EXPECT_EQ(Lines("Inventory bar: hidden"), 1u);
    EXPECT_TRUE(panel.ActiveSelf());
    Frame("m", cell);
    EXPECT_FALSE(raycaster->IsPointerOnUI(Raycasters::InventoryUIRaycaster)) << "the bar is below the screen";

    const Vector3 satiety = Center(main->PropertyPanel()->PropertySet()[1]->GetTransform());
    Frame("d", satiety);
    Frame("u", satiety);
    Frames(30);
    EXPECT_EQ(Get<GameLocations::ILocationService>()->CurrentLocation().Value(),
              GameLocations::LocationType::MALL);
}

// A rewards screen with a coin prize over the game: the counter adds the prize after the flight, and
// the screen closes only itself, once it is back on top.
TEST_F(GamePlayTest, TheRewardsScreenFliesACoinPrizeAndClosesOnlyItself) {
    using UI::Root::Screens::RewardParams;
    using UI::Root::Screens::RewardsScreen;
    using UI::Root::Screens::RewardType;
    auto root = Get<Navigation::Stack::StackNavigator>("RootHorizontalStackNavigator");
    auto currency = Get<Core::Currency::ICurrencyService>();
    const int before = currency->GetCurrencyAmount(Core::Currency::CurrencyType::SOFT);
    auto& first = root->Push<RewardsScreen>(
        RewardsScreen::Bind({RewardParams(RewardType::SoftCurrency, 100, "", false)}));
    currency->AddCurrency(Core::Currency::CurrencyType::SOFT, 100);
    EXPECT_EQ(first.SoftAmount(), before);
    Frames(120);
    ASSERT_TRUE(first.CanInteract());

    // Another rewards screen covers the first before its prize lands.
    auto& second = root->Push<RewardsScreen>(
        RewardsScreen::Bind({RewardParams(RewardType::HardCurrency, 5, "", false)}));
    first.HandleOkButtonClick();
    Frames(60);
    EXPECT_EQ(first.SoftAmount(), before + 100);
    EXPECT_EQ(root->Current(), &second) << "the covering screen stays";
    Frames(60);
    second.HandleOkButtonClick();
    Frames(60);
    EXPECT_NE(root->Current(), &second);
    Frames(20);
    EXPECT_EQ(dynamic_cast<RewardsScreen*>(root->Current()), nullptr) << "the first closed once back on top";
}

}  // namespace
}  // namespace game::Bootstrap
