// The street's lollipop from its shipped template over the real cat and the real cat interaction service:
// held in front of the cat and let go, the cat eats it by its state, once in the whole game.

#include "game/World/CatInteractableObjectsBase/LollipopProps.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/SatietyProperty.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"
#include "game/Hud/UI/UIRaycaster/GlobalUIRaycaster.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/Player/CatInteractionService/Interactions/LollipopInteraction.h"
#include "game/World/CatFinderService/ICatFinderService.h"
#include "game/World/CatInteractableObjectsBase/CatFinder.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Cat::CatAnimation;
using InteractableObjectsBase::StateType;
using Testing::FakeActivity;
using Testing::MemorySaving;
using Testing::NoAds;
using Testing::RecordingAnimations;

// The cat's Satiety and Washing, with the lookups the lollipop interactions use.
class TwoNeeds final : public Properties::IPropertiesService {
public:
    // Does nothing, so a level that moves in these tests was changed through the property objects
    // handed out by GetPropertyByType.
    void ApplyPropertiesModifications(const std::vector<Properties::PropertyModificationData>&,
                                      float) override {}
    std::shared_ptr<Properties::IProperty> GetPropertyByType(Properties::PropertyType type) override {
        // Only the two needs the tests measure exist here; any other type gives null.
        if (type == Properties::PropertyType::Satiety) {
            return Satiety;
        }
        return type == Properties::PropertyType::Washing ? Washing : nullptr;
    }
    std::shared_ptr<engine::Sprite> GetPropertySprite(Properties::PropertyType) override { return nullptr; }
    engine::Color GetPropertyColor(Properties::PropertyType) override { return {}; }
    bool RemovePropertyModifier(const std::shared_ptr<Properties::IPropertyModifier>&) override {
        return false;
    }
    std::vector<std::shared_ptr<Properties::IPropertyModifier>> GetPropertyModifiers(
        const std::vector<std::string>&) override {
        return {};
    }

    // Kept as concrete types and public, so a test can set a level before the meal and read the
    // same object after it. Both start at half.
    std::shared_ptr<Properties::SatietyProperty> Satiety =
        std::make_shared<Properties::SatietyProperty>(0.5f);
    std::shared_ptr<Properties::WashingProperty> Washing =
        std::make_shared<Properties::WashingProperty>(0.5f);

protected:
    void AddPropertyModifier(std::shared_ptr<Properties::IPropertyModifier>) override {}
    bool TryGetPropertyTime(std::type_index, bool, engine::DateTime&) override { return false; }
};

// Remote values as texts; other keys are not served.
class ServedValues final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    // Already completed, so code that awaits the remote values goes on at once.
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    std::map<std::string, std::string> values;

protected:
    Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        const auto found = values.find(std::string(key));
        // A missing key gives a default variant, and HasValue tells it apart from a key served
        // with the text "0".
        return found == values.end() ? Core::Services::RemoteConfig::ParameterVariant()
                                     : Core::Services::RemoteConfig::ParameterVariant(found->second);
    }
    bool HasValue(std::string_view key) override { return values.count(std::string(key)) > 0; }
};

// Runs the lollipop in a child container: the cat and the rigid body connector come from the
// scene's container, while needs, saving, remote values and animations are fakes bound in the
// child. Each test gets a new fixture, so flags and levels do not leak between tests, but the
// cases looped inside one test must reset them by hand.
class LollipopTest : public ::testing::Test {
protected:
    LollipopTest() {
        raycaster = &engine::GameObject::Create("GlobalUIRaycaster")
                         .AddComponent<UI::UIRaycaster::GlobalUIRaycaster>();
        container->Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        container->Bind<Properties::IPropertiesService>().FromInstance(needs);
        container->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(remote);
        container->Bind<Cat::ICatAnimationService>().FromInstance(animations);
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(saving);
        container->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<NoAds>());
        container->Bind<UI::UIRaycaster::GlobalUIRaycaster>().FromInstance(raycaster);
        // Installed after the fakes are bound and before the container starts, so the interaction
        // service finds its needs, saving and animations in this container.
        container->Install<CatInteractionService::CatInteractionInstaller>();
        container->Start();
        scene.Seconds(0.5f);  // the freshly spawned cat settles
    }

    // The shipped lollipop in `state`, held still between the camera and the cat, after its start.
    LollipopProps& MakeLollipop(StateType state = StateType::Blank) {
        engine::GameObject& made = UI::Testing::InstantiateInto(*template_, *container);
        // A kinematic body is not moved by gravity, so the lollipop stays where it is put while
        // frames pass.
        made.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        // Set before the first frame, so the lollipop already has its state when it starts.
        made.GetComponent<InteractableObjectsBase::StatableObject>()->SetState(state);
        HoldInFrontOfTheCat(made);
        // Frames must pass for Start to run: before it the lollipop has no subscription, and Offer
        // would raise events that nobody hears.
        scene.Frames(2);
        return *made.GetComponent<LollipopProps>();
    }
    void HoldInFrontOfTheCat(engine::GameObject& lollipop) {
        const engine::Vector3 camera = scene.stage.Camera->GetTransform().Position();
        // The midpoint of the line from the camera to the cat's root body. With the camera at z =
        // -10 and the body at z = 0, the lollipop would hang at z = -5 and cover the cat in the
        // view.
        lollipop.GetTransform().SetPosition(camera + (scene.RootBody() - camera) * 0.5f);
    }
    engine::Rigidbody* Body(LollipopProps& lollipop) { return lollipop.GetComponent<engine::Rigidbody>(); }
    // The player picks the lollipop up, holds it a frame and lets it go.
    void Offer(LollipopProps& lollipop) {
        engine::Rigidbody* body = Body(lollipop);
        connector().BodyConnected().Raise(body);
        // Gives the search started by the pick-up a frame to meet the cat before the release asks
        // for its result.
        scene.Frame();
        connector().BodyReleased().Raise(body, false);
    }
    Cat::PropsInteraction::IRigidbodyConnectorService& connector() {
        return *scene.container->Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    }
    // Reads the container the lollipop wrote to, since the memory saving returns the stored
    // package for a known key. Asking before anything is stored creates the package with false.
    bool Eaten() { return saving->GetPackage<bool>(LollipopProps::INTERACTED_KEY, false)->Item(); }
    float Satiety() const { return needs->Satiety->Level().Value(); }
    float Washing() const { return needs->Washing->Level().Value(); }

    // The order of the members matters: the container and the template are made from the scene, so
    // the scene must be declared, and therefore constructed, first.
    Cat::Testing::CatTestScene scene;
    std::shared_ptr<engine::DiContainer> container = scene.container->CreateChild();
    std::shared_ptr<engine::Template> template_ = scene.assets.LoadTemplate("PF_Lollipop");
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::shared_ptr<TwoNeeds> needs = std::make_shared<TwoNeeds>();
    std::shared_ptr<ServedValues> remote = std::make_shared<ServedValues>();
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    std::shared_ptr<MemorySaving> saving = std::make_shared<MemorySaving>();
    UI::UIRaycaster::GlobalUIRaycaster* raycaster = nullptr;
};

// Covers the whole path from release to changed needs for four states. The checks follow the meal
// in time: used up after a frame, still eating at one second, levels changed at two and a half.
TEST_F(LollipopTest, LetGoInFrontOfTheCatItIsEatenByItsStateOnceForTheGame) {
    struct Case {
        StateType state;
        std::optional<CatAnimation> outcome;  // the animation that ends the eating, none for no eating
        float satiety;
        float washing;
    };
    // From 0.5 and 0.5, a clean or wet lollipop adds 0.2 satiety, giving 0.7. A dirty one takes
    // the unserved default of 0.5 satiety and 0.2 washing, giving 0.0 and 0.3. A burning one
    // leaves both alone.
    const Case cases[] = {
        {StateType::Blank, CatAnimation::IDLE, 0.7f, 0.5f},
        {StateType::Wet, CatAnimation::IDLE, 0.7f, 0.5f},
        {StateType::Dirty, CatAnimation::PUKE, 0.0f, 0.3f},
        {StateType::Burning, std::nullopt, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.state));
        // Forgets that the previous case's lollipop was eaten; otherwise the next one would
        // destroy itself in Start and MakeLollipop would have no component to return.
        saving->packages.clear();
        animations->Played.clear();
        needs->Satiety->SetLevel(0.5f);
        needs->Washing->SetLevel(0.5f);
        LollipopProps& lollipop = MakeLollipop(c.state);
        // Tests as false once the object is destroyed, whereas the plain reference to the
        // component must not be used after that.
        engine::Ref<engine::GameObject> object(&lollipop.GetGameObject());
        Offer(lollipop);
        EXPECT_TRUE(Eaten());
        scene.Frame();
        EXPECT_FALSE(object) << "used up";
        scene.Seconds(1.0f);
        if (c.outcome) {
            // One second in, the eating animation has been asked for but the levels have not
            // moved: the interaction changes them at its end.
            EXPECT_EQ(animations->Count(CatAnimation::EAT), 1);
            EXPECT_FLOAT_EQ(Satiety(), 0.5f) << "nothing changes while the cat eats";
        }
        scene.Seconds(1.5f);
        EXPECT_NEAR(Satiety(), c.satiety, 1e-5f);
        EXPECT_NEAR(Washing(), c.washing, 1e-5f);
        if (c.outcome) {
            // The last animation asked for tells the endings apart: IDLE after a good meal, PUKE
            // after a dirty one. It is read only where something was eaten, because back() needs a
            // non-empty list.
            EXPECT_EQ(animations->Played.back(), *c.outcome);
        } else {
            EXPECT_EQ(animations->Count(CatAnimation::EAT), 0);
        }
    }
}

// Pins how the served number is read: it is subtracted from satiety, zero counts as not served,
// and the result is clamped to the range from 0 to 1.
TEST_F(LollipopTest, TheDirtyLollipopTakesTheServedSatietyLossAndHalfWhenNoneOrZeroIsServed) {
    struct Case {
        std::optional<std::string> served;
        float satietyBefore;
        float satietyAfter;
    };
    // A served 0.3 takes 0.5 to 0.2. Zero or nothing served takes the default half, 0.6 to 0.1. A
    // negative value feeds: -0.3 lifts 0.5 to 0.8, and 0.9 to 1.2, clamped to 1.0. From 0.1 the
    // default half would give -0.4, clamped to 0.0.
    const Case cases[] = {
        {"0.3", 0.5f, 0.2f},  {"0", 0.6f, 0.1f},    {std::nullopt, 0.6f, 0.1f},
        {"-0.3", 0.5f, 0.8f}, {"-0.3", 0.9f, 1.0f}, {std::nullopt, 0.1f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.served.value_or("not served") + " from " + std::to_string(c.satietyBefore));
        saving->packages.clear();
        // Without this, a value served in the previous case would still be found in the cases that
        // serve none.
        remote->values.clear();
        if (c.served) {
            remote->values["dirty_food_satiety_diff"] = *c.served;
        }
        needs->Satiety->SetLevel(c.satietyBefore);
        needs->Washing->SetLevel(0.15f);
        Offer(MakeLollipop(StateType::Dirty));
        scene.Seconds(2.5f);
        EXPECT_NEAR(Satiety(), c.satietyAfter, 1e-5f);
        EXPECT_FLOAT_EQ(Washing(), 0.0f) << "0.15 - 0.2, clamped";
    }
}

TEST_F(LollipopTest, ACleanLollipopFillsSatietyUpToFull) {
    // 0.9 + 0.2 would be 1.1, so the expected level shows the upper clamp.
    needs->Satiety->SetLevel(0.9f);
    Offer(MakeLollipop());
    scene.Seconds(2.5f);
    EXPECT_FLOAT_EQ(Satiety(), 1.0f);
}

TEST_F(LollipopTest, EatingCancelledByALocationChangeChangesNoNeed) {
    // The levels need no reset between the two rounds: a cancelled meal leaves them at their
    // starting 0.5, which the checks below confirm each time.
    for (const StateType state : {StateType::Blank, StateType::Dirty}) {
        SCOPED_TRACE(ToString(state));
        saving->packages.clear();
        animations->Played.clear();
        Offer(MakeLollipop(state));
        scene.Seconds(1.0f);
        ASSERT_EQ(animations->Count(CatAnimation::EAT), 1);
        // Called in the middle of the meal, after the animation has begun and before the levels
        // change.
        container->Resolve<CatInteractionService::ICatInteractionService>()->CancelInteraction();
        // Three seconds after the release in all, longer than the two and a half in which an
        // undisturbed meal has changed the levels.
        scene.Seconds(2.0f);
        EXPECT_FLOAT_EQ(Satiety(), 0.5f);
        EXPECT_FLOAT_EQ(Washing(), 0.5f);
        EXPECT_EQ(animations->Count(CatAnimation::PUKE), 0);
        EXPECT_TRUE(Eaten()) << "the lollipop is gone all the same";
    }
}

TEST_F(LollipopTest, RefusedByTheNeedsItStaysAndCanBeOfferedAgain) {
    activity->Refuse = true;
    LollipopProps& lollipop = MakeLollipop();
    engine::Ref<engine::GameObject> object(&lollipop.GetGameObject());
    Offer(lollipop);
    scene.Seconds(2.5f);
    ASSERT_TRUE(object);
    EXPECT_FALSE(Eaten());
    // Compares the whole list, so an eating animation or a second refusal animation would fail the
    // test as well.
    EXPECT_EQ(animations->Played, std::vector<CatAnimation>{CatAnimation::NEGATIVE_FEEDBACK});
    EXPECT_FLOAT_EQ(Satiety(), 0.5f);

    activity->Refuse = false;
    // The same object is offered again: the refusal left its subscriptions in place, and the flag
    // was never written.
    Offer(lollipop);
    scene.Seconds(2.5f);
    EXPECT_FALSE(object);
    EXPECT_TRUE(Eaten());
    EXPECT_NEAR(Satiety(), 0.7f, 1e-5f);
}

TEST_F(LollipopTest, LetGoAwayFromTheCatOrOverTheInventoryBarItIsNotEaten) {
    LollipopProps& lollipop = MakeLollipop();
    engine::Ref<engine::GameObject> object(&lollipop.GetGameObject());
    auto* finder = lollipop.GetComponent<CatFinder>();

    // Over the inventory bar (a bar covering the screen): the search goes on.
    engine::GameObject& canvas = engine::GameObject::Create("InventoryCanvas");
    canvas.AddComponent<engine::ui::Canvas>();
    auto& inventoryRaycaster = canvas.AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject& bar = engine::GameObject::Create("Bar", &canvas.GetTransform());
    // The bar needs a RectTransform before its anchors can be set; anchors from 0,0 to 1,1 stretch
    // it over the whole canvas.
    auto& rect = bar.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    bar.AddComponent<engine::ui::Image>();
    bar.AddComponent<UI::Root::Inventory::InventoryView>();
    engine::ui::Canvas::RefreshAll();
    raycaster->SetRaycasterForUI(UI::UIRaycaster::Raycasters::InventoryUIRaycaster, &inventoryRaycaster);
    connector().BodyConnected().Raise(Body(lollipop));
    scene.Frame();
    engine::InputDriver::BeginFrame();
    engine::InputDriver::Move(100, 100);
    // Stops the test here if the pointer is not over the bar, since the checks after the release
    // would then prove nothing about the inventory.
    ASSERT_TRUE(raycaster->IsPointerOnUI(UI::UIRaycaster::Raycasters::InventoryUIRaycaster));
    connector().BodyReleased().Raise(Body(lollipop), false);
    scene.Frame();
    EXPECT_TRUE(finder->IsActiveFinder());
    EXPECT_TRUE(object);
    // Takes the bar away, so the next release is judged only by where the lollipop is. The search
    // is still active from the first pick-up, so no new one is raised.
    engine::Object::Destroy(canvas);
    scene.Frame();

    // Still held, carried away from the cat and let go there: nothing.
    lollipop.GetTransform().SetPosition({30.0f, 8.0f, 0.0f});
    // Lets the running search see the new position before the release.
    scene.Frame();
    connector().BodyReleased().Raise(Body(lollipop), false);
    scene.Seconds(2.5f);
    EXPECT_TRUE(object);
    EXPECT_FALSE(finder->IsActiveFinder());
    EXPECT_FALSE(Eaten());
    EXPECT_TRUE(animations->Played.empty());

    // Another body's release does not end the lollipop's search.
    HoldInFrontOfTheCat(lollipop.GetGameObject());
    connector().BodyConnected().Raise(Body(lollipop));
    scene.Frame();
    // The cat's own drag body differs from the lollipop's, so Release returns before it reaches
    // the finder.
    connector().BodyReleased().Raise(&scene.cat->DragRigidbody(), false);
    EXPECT_TRUE(finder->IsActiveFinder());
    EXPECT_TRUE(object);
}

TEST_F(LollipopTest, OnceEatenALollipopBroughtBackLaterDestroysItselfAtItsStart) {
    saving->GetPackage<bool>(LollipopProps::INTERACTED_KEY, false)->SetItem(true);
    // Instantiated by hand rather than with MakeLollipop, which would look up a component on an
    // object already destroyed in its two frames.
    engine::GameObject& made = UI::Testing::InstantiateInto(*template_, *container);
    engine::Ref<engine::GameObject> object(&made);
    scene.Frames(2);
    EXPECT_FALSE(object);
    // Start returns before it can begin a search, so no outline is left behind by the destroyed
    // lollipop.
    EXPECT_FALSE(scene.container->Resolve<CatFinderService::ICatFinderService>()->HasActiveOutline());
}

TEST_F(LollipopTest, TakenOutOfTheInventoryItSearchesForTheCatAtOnce) {
    engine::GameObject& made = UI::Testing::InstantiateInto(*template_, *container);
    made.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    // Has to precede the first frame: Start checks IsCreated once and starts the search only if it
    // is true.
    made.GetComponent<CollectableCreator::Collectable>()->Init(0);
    HoldInFrontOfTheCat(made);
    scene.Frames(2);
    // No pick-up event was raised here, so an active search can only come from Start.
    EXPECT_TRUE(made.GetComponent<CatFinder>()->IsActiveFinder());
    EXPECT_TRUE(
        made.GetComponent<InteractableObjectsBase::InteractableOutline>()->OntlineVisibility().Value());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
