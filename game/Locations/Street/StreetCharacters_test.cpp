// The street's old man with the real ladder, and the homeless man by his pallet, on their shipped templates
// over the real cat: remote values as texts, saves in memory, a recording restore service and reward
// service, a finger that only raises what the test gives it, a bag that takes or refuses, and a root stack
// with the shipped rewards screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/json/EnumNames.h"
#include "engine/json/JsonCodec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/Care/WashingZone/Testing_test.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/RewardsScreen/RewardsScreen.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Locations/Street/OldMan/OldMan.h"
#include "game/Locations/Street/OldMan/OldManService.h"
#include "game/Locations/Street/OldMan/OldManServiceInstaller.h"
#include "game/Locations/Street/Places/Ladder.h"
#include "game/Locations/Street/Props/HomelessProps.h"
#include "game/Locations/Street/Props/Testing_test.h"
#include "game/Monetisation/Customization/CustomizationItem.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/GameStateService/Testing_test.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/Inventory/ICollectableItemPicker.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Locations::Street {
namespace {

using InteractableObjectsBase::ObjectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;
using OldMan::OldManService;
using Props::HomelessProps;

// Destroys the carried object when told to, as the real picker does.
class HoldingPicker final : public Inventory::ICollectableItemPicker {
public:
    // Asks the reference itself, so an item destroyed elsewhere no longer counts as held.
    bool HasItem() const override { return held.Get() != nullptr; }
    Inventory::ItemPickerData CurrentItem() const override { return {}; }
    void ChangeItemVisibility(bool) override {}
    // Counts the call even with nothing held, and empties the hand whether or not the object is
    // destroyed. The teeth test expects exactly 1 here, so a double removal would show.
    void RemovePickedItem(bool destroy) override {
        ++removals;
        if (destroy && held.Get()) {
            engine::Object::Destroy(*held.Get());
        }
        held = nullptr;
    }
    engine::Event<>& OnItemPicked() override { return _picked; }
    engine::Event<bool>& OnItemReleased() override { return _released; }
    engine::Event<>& OnItemDestroyInWorld() override { return _destroyed; }

    // Tests set this directly; no picked event is raised for it.
    engine::Ref<engine::GameObject> held;
    int removals = 0;

private:
    engine::Event<> _picked;
    engine::Event<bool> _released;
    engine::Event<> _destroyed;
};

// Plays both the inventory service and its repository, so Repository() returns the same object. Of
// the commands only TryAddItem does anything; the others are empty.
class Bag final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<ObjectType>& SelectWeapon() override { return selectNone; }
    engine::Event<>& DeselectWeapon() override { return none; }
    void ExecuteDeselectWeapon() override {}
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}
    // Records the name before deciding, so a refused item appears in `added` too, and the name is
    // read while the object still exists. Accepting destroys the item's object; refusing leaves it
    // to the caller. A false flag fails the running test.
    bool TryAddItem(CollectableCreator::ICollectable& item, bool withAnimation, bool withPresenter) override {
        added.push_back(item.GetCollectableName());
        EXPECT_TRUE(withAnimation && withPresenter);
        if (accept) {
            engine::Object::Destroy(item.GetSceneObject());
        }
        return accept;
    }
    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<> none;
    engine::Event<ObjectType> selectNone;
    std::vector<std::string> added;
    bool accept = true;
};

// A trash prize as the reward service builds it.
class TrashPrize final : public engine::Component, public CollectableCreator::ICollectable {
    ENGINE_COMPONENT(TrashPrize)

public:
    bool IsCreated() const override { return false; }
    bool IsWeapon() const override { return false; }
    int BulletsCount() const override { return 0; }
    void SetBulletsCount(int) override {}
    void Init(int) override {}
    void Delete() override {}
    // The prize test compares Bag::added with this text, so the two must change together.
    std::string GetCollectableName() const override { return "Cardboard"; }
    ObjectType GetCollectableObjectType() const override { return ObjectType::Cardboard; }
    InteractableObjectsBase::InteractableObjectType GetCollectableType() const override {
        return InteractableObjectsBase::InteractableObjectType::Statable;
    }
    void SetCollectableType(InteractableObjectsBase::InteractableObjectType) override {}
    engine::GameObject& GetSceneObject() override { return GetGameObject(); }
    std::function<void()>& CollectableConnected() override { return _f; }
    std::function<void()>& CollectableReleased() override { return _f; }

private:
    std::function<void()> _f;
};

// The scene shared by both fixtures. Outside services are bound to fakes, while the installers add
// the real street services. The fakes are public so that a test can set their answers before an
// action and read their records afterwards.
class Characters {
public:
    Characters() {
        // The installer receives only the address of the template's root, so the template itself
        // is kept in a member for the whole test.
        rewardsScreen = game.cat.assets.LoadTemplate("RewardsScreen");
        engine::GameObject& root = engine::GameObject::Create("RootStack");
        // Replaced before parenting, so that the RectTransform is the one that ends up under the
        // canvas.
        auto& rect = root.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetParent(&game.canvas->GetTransform());
        auto& installer = root.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        // rootStack() resolves the navigator by this same id.
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal);
        installer.Settings().ScreensTemplates.emplace_back(&rewardsScreen->Root());

        // The bindings go into a child container. Spawn and Prop both inject from it, which is how
        // street objects receive the fakes.
        street = game.container->CreateChild();
        street->Install(installer);
        // A fake is bound as its interface, while the member keeps the concrete type so that tests
        // can reach its extra fields.
        street->Bind<ObjectsRestore::IObjectsRestoreService>().FromInstance(
            std::static_pointer_cast<ObjectsRestore::IObjectsRestoreService>(restore));
        street->Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(
            std::static_pointer_cast<ObjectiveRewardSystem::IRewardService>(rewards));
        street->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        street->Bind<Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(
            std::static_pointer_cast<Core::Services::RemoteConfig::IRemoteConfigService>(remote));
        street->Bind<Cat::PropsInteraction::IRigidbodyConnectorService>().FromInstance(
            std::static_pointer_cast<Cat::PropsInteraction::IRigidbodyConnectorService>(connector));
        street->Bind<Inventory::ICollectableItemPicker>().FromInstance(
            std::static_pointer_cast<Inventory::ICollectableItemPicker>(picker));
        street->Bind<Inventory::IInventoryService>().FromInstance(
            std::static_pointer_cast<Inventory::IInventoryService>(bag));
        street->Bind<Properties::IPropertyActivityService>().FromInstance(activity);
        street->Bind<Core::Currency::ICurrencyService>().FromInstance(
            std::static_pointer_cast<Core::Currency::ICurrencyService>(currency));
        // No test steers the ads, so this fake is made in place without a member.
        street->Bind<Core::Services::Ads::IAdsMonetizationService>().FromInstance(
            std::make_shared<CatInteractableObjectsBase::Testing::NoAds>());
        street->Install<CatInteractionService::CatInteractionInstaller>();
        street->Install<OldMan::OldManServiceInstaller>();
        // Comes after the bindings and installers above, so that whatever starts here can find its
        // dependencies.
        street->Start();
        // RootStack was assembled by hand, not instantiated through a container, so its components
        // have to be injected explicitly.
        game.container->InjectGameObject(root);
    }

    // Instantiates a shipped template with the street container. The new object still needs frames
    // to start: Visit and Place run two before they return.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& position) {
        engine::InstantiateParams params;
        params.position = position;
        return game.cat.assets.Instantiate(game.cat.assets.LoadTemplate(key), params, street.get());
    }
    // A carriable prop of `kind`, started.
    StatableObject& Prop(ObjectType kind, const std::string& id = {}, bool edible = false,
                         const engine::Vector3& at = {0, 1, -1}) {
        engine::GameObject& object = engine::GameObject::Create(engine::EnumToString(kind));
        // The layer is looked up by its text, so this spelling has to match the layer's name.
        object.SetLayer(engine::LayerMask::NameToLayer("Dragable"));
        object.GetTransform().SetPosition(at);
        object.AddComponent<engine::BoxCollider>();
        // Kinematic, so that gravity does not carry the prop away while a test lets time pass.
        object.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        // The component is a Crate whatever `kind` is; the JSON below then sets the object type,
        // id and edible flag.
        auto& prop = object.AddComponent<InteractableObjectsBase::Crate>();
        // `id` is pasted in without escaping, so it must not contain quotes or backslashes.
        // Food(), for example, produces an `_id` of street/carrot and an `_edible` of true.
        engine::JsonCodec::FromJson(
            engine::JsonValue::Parse("{\"_objectType\": \"" + std::string(engine::EnumToString(kind)) +
                                     "\", \"_id\": \"" + id +
                                     "\", \"_edible\": " + (edible ? "true" : "false") + "}"),
            static_cast<StatableObject&>(prop));
        // Injection waits until the components and their field values are in place.
        street->InjectGameObject(object);
        return prop;
    }
    Navigation::Stack::StackNavigator& rootStack() {
        return *street->Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::RootScreensHorizontal);
    }
    // Comes from the cat's container, not the street's.
    Customization::CustomizationService& customization() {
        return *game.cat.container->Resolve<Customization::CustomizationService>();
    }
    bool Saved(const Core::Services::Saving::SaveKey<bool>& key) {
        return saving->GetPackage(key, false)->Item();
    }
    // These three forward to the cat's scene, so the cat and the street objects advance on one
    // clock.
    void Frame() { game.cat.Frame(); }
    void Frames(int count) { game.cat.Frames(count); }
    void Seconds(float seconds) { game.cat.Seconds(seconds); }

    GameStateService::Testing::GameplayScene game;
    std::shared_ptr<engine::Template> rewardsScreen;
    // The fakes are built by their member initialisers, which run before the constructor body that
    // binds them.
    std::shared_ptr<Bath::Testing::MemoryRestoreService> restore =
        std::make_shared<Bath::Testing::MemoryRestoreService>();
    std::shared_ptr<Bath::Testing::FakeRewardService> rewards =
        std::make_shared<Bath::Testing::FakeRewardService>();
    std::shared_ptr<WashingZone::Testing::MemorySavingService> saving =
        std::make_shared<WashingZone::Testing::MemorySavingService>();
    std::shared_ptr<WashingZone::Testing::TextRemoteConfig> remote =
        std::make_shared<WashingZone::Testing::TextRemoteConfig>();
    std::shared_ptr<Props::Testing::FakeConnector> connector =
        std::make_shared<Props::Testing::FakeConnector>();
    std::shared_ptr<HoldingPicker> picker = std::make_shared<HoldingPicker>();
    std::shared_ptr<Bag> bag = std::make_shared<Bag>();
    std::shared_ptr<WashingZone::Testing::FakeCurrency> currency =
        std::make_shared<WashingZone::Testing::FakeCurrency>();
    std::shared_ptr<CatInteractableObjectsBase::Testing::FakeActivity> activity =
        std::make_shared<CatInteractableObjectsBase::Testing::FakeActivity>();
    // Declared last, so this pointer is released first, while the fakes and the game scene still
    // exist.
    std::shared_ptr<engine::DiContainer> street;
};

// Looks at layer 0 only. A null animator gives false.
bool InState(engine::Animator* animator, const char* state) {
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

// --- the old man and the ladder ---

class OldManTest : public ::testing::Test {
protected:
    // A street visit: the old man beside the ladder, both started.
    void Visit() {
        engine::GameObject& man = scene.Spawn("PF_OldMan", {-5.3f, 0, 1.75f});
        oldMan = man.GetComponent<OldMan::OldMan>();
        // The Ref reads null once he is destroyed, which the raw pointer cannot tell.
        oldManRef = oldMan;
        manAnimator = man.GetTransform().Find("Model")->GetGameObject().GetComponent<engine::Animator>();
        bubble = man.GetTransform().Find("Bubble");
        teethInHand = &man.GetTransform().Find("Model/ArmR/TeethInHand")->GetGameObject();
        teethInMouth = &man.GetTransform().Find("Model/Head/Teeth")->GetGameObject();
        engine::GameObject& ladderRoot = scene.Spawn("PF_Ladder", {-4.5f, 0, 2.0f});
        ladder = ladderRoot.GetComponent<CatInteractableObjectsBase::Ladder>();
        // Heights are judged by this child against LoweredPoint, not as absolute numbers: closed
        // is 1.4 above the point, lowered is level with it.
        moving = ladderRoot.GetTransform().Find("Ladder");
        lowered = ladderRoot.GetTransform().Find("LoweredPoint");
        ladderAnimator = moving->Find("Model")->GetGameObject().GetComponent<engine::Animator>();
        // Two frames let both objects start before a test touches them.
        scene.Frames(2);
    }
    OldManService& service() { return *scene.street->Resolve<OldManService>(); }
    // 0 means hidden and 1 fully shown; x stands for the whole scale.
    float BubbleScale() { return bubble->LocalScale().x; }
    // Goes through the ClickableObject instead of calling OldMan, so the click wiring is exercised
    // too.
    void TapOldMan() {
        oldMan->GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    }
    // The teeth go into the picker first, because taking them is expected to remove the carried
    // item through it. A failed ASSERT returns from this helper only; the calling test carries on.
    void GiveTeeth(const std::string& id) {
        StatableObject& teeth = scene.Prop(ObjectType::Teeth, id);
        scene.picker->held = &teeth.GetGameObject();
        // A second reference is needed because the picker clears its own on removal. This one
        // turns null only when the teeth are really destroyed.
        heldTeeth = &teeth.GetGameObject();
        ASSERT_TRUE(oldMan->IsInteractable(teeth));
        oldMan->Interact(teeth);
    }

    Characters scene;
    // The raw pointers here are set by Visit(), replaced by a second Visit(), and invalid once
    // their object is destroyed.
    OldMan::OldMan* oldMan = nullptr;
    engine::Ref<OldMan::OldMan> oldManRef;
    engine::Animator* manAnimator = nullptr;
    engine::Transform* bubble = nullptr;
    engine::GameObject* teethInHand = nullptr;
    engine::GameObject* teethInMouth = nullptr;
    CatInteractableObjectsBase::Ladder* ladder = nullptr;
    engine::Transform* moving = nullptr;
    engine::Transform* lowered = nullptr;
    engine::Animator* ladderAnimator = nullptr;
    engine::Ref<engine::GameObject> heldTeeth;
};

TEST_F(OldManTest, ATapOnHimOrOnTheClosedLadderRagesBothAndShowsTheBubbleForThreeSeconds) {
    Visit();
    EXPECT_FLOAT_EQ(BubbleScale(), 0.0f) << "hidden at start";
    // Both triggers must give the same reaction, so one visit runs the same checks twice.
    for (const bool onLadder : {false, true}) {
        SCOPED_TRACE(onLadder ? "the ladder tapped" : "the old man tapped");
        if (onLadder) {
            moving->GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
        } else {
            TapOldMan();
        }
        scene.Frames(2);
        EXPECT_TRUE(InState(manAnimator, "Rage"));
        EXPECT_TRUE(InState(ladderAnimator, "Shake"));
        scene.Seconds(0.35f);
        EXPECT_NEAR(BubbleScale(), 1.0f, 1e-4f);
        // 0.35 + 2.55 = 2.9 s, plus the two frames above: still inside the 3 s wait.
        scene.Seconds(2.55f);
        EXPECT_NEAR(BubbleScale(), 1.0f, 1e-4f) << "still up just before 3 s";
        // Brings the clock to about 3.35 s, which covers the 3 s wait and the 0.3 s shrink with a
        // little to spare.
        scene.Seconds(0.45f);
        EXPECT_NEAR(BubbleScale(), 0.0f, 1e-4f) << "shrunk away 0.3 s after";
        EXPECT_FLOAT_EQ(moving->Position().y, lowered->Position().y + 1.4f) << "the closed ladder stays up";
        // A pause, so that the first reaction does not run into the second round.
        scene.Seconds(1.0f);
    }
}

TEST_F(OldManTest, ASecondProvocationRestartsTheBubbleAndTheFirstWaitDoesNotHideIt) {
    Visit();
    TapOldMan();
    // At 2 s the bubble is fully up and its first wait has about 1 s left.
    scene.Seconds(2.0f);
    TapOldMan();
    scene.Frame();
    // One frame after the second tap the scale must be near zero; without a restart it would still
    // be 1.
    EXPECT_LT(BubbleScale(), 0.2f) << "restarted from zero";
    // The first wait would end at 3 s and its shrink at 3.3 s, so a full-size bubble at 3.5 s
    // shows that the first wait no longer counts.
    scene.Seconds(1.5f);  // 3.5 s after the first tap
    EXPECT_NEAR(BubbleScale(), 1.0f, 1e-4f);
    // 1.5 + 1.9 = 3.4 s, enough for the second wait of 3 s and the 0.3 s shrink.
    scene.Seconds(1.9f);  // 3.4 s after the second
    EXPECT_NEAR(BubbleScale(), 0.0f, 1e-4f);
}

TEST_F(OldManTest, OnlyTeethAreTakenAndOnlyWhileTheLadderIsClosed) {
    Visit();
    for (ObjectType kind : {ObjectType::Crate, ObjectType::Key, ObjectType::Lollipop}) {
        EXPECT_FALSE(oldMan->IsInteractable(scene.Prop(kind))) << engine::EnumToString(kind);
    }
    StatableObject& wetTeeth = scene.Prop(ObjectType::Teeth);
    wetTeeth.SetState(StateType::Wet);
    EXPECT_TRUE(oldMan->IsInteractable(wetTeeth)) << "their state does not matter";
    GiveTeeth("bathroom/teeth_01");
    // GiveTeeth has just opened the ladder, so fresh teeth are refused although he is still
    // standing there.
    EXPECT_FALSE(oldMan->IsInteractable(scene.Prop(ObjectType::Teeth))) << "refused within the same visit";
}

TEST_F(OldManTest, TeethAreTakenForGoodWhileTheBubbleShrinksAndTheLadderLowers45SecondsLater) {
    Visit();
    int moves = 0;
    // Counts the command itself, apart from the ladder's movement, so an early or repeated command
    // would be noticed.
    auto moveCount = service().MoveLadder().AsObservable().Subscribe([&](engine::Unit) { ++moves; });
    TapOldMan();
    // The bubble is up and its hide still pending when the teeth arrive, which is the overlap this
    // test is about.
    scene.Seconds(1.0f);
    ASSERT_NEAR(BubbleScale(), 1.0f, 1e-4f);
    GiveTeeth("bathroom/teeth_01");
    EXPECT_TRUE(service().LadderOpened());
    EXPECT_TRUE(scene.Saved(OldManService::LADDER_OPENED));
    EXPECT_EQ(scene.picker->removals, 1);
    EXPECT_EQ(scene.restore->hours.count("bathroom/teeth_01"), 1u);
    EXPECT_TRUE(teethInHand->ActiveSelf());
    scene.Seconds(0.35f);
    EXPECT_NEAR(BubbleScale(), 0.0f, 1e-4f) << "shrinks at once";
    EXPECT_FALSE(heldTeeth.Get()) << "the carried teeth are destroyed";
    EXPECT_TRUE(InState(manAnimator, "Pleased"));
    scene.Seconds(0.6f);
    EXPECT_FALSE(teethInHand->ActiveSelf()) << "the pleased animation put them in";
    EXPECT_TRUE(teethInMouth->ActiveSelf());
    scene.Seconds(2.5f);  // 3.45 s after the teeth: past the old 3 s wait
    EXPECT_NEAR(BubbleScale(), 0.0f, 1e-4f) << "the old wait does not bring it back";
    TapOldMan();
    ladder->OnLadderClicked();
    scene.Frames(2);
    EXPECT_FALSE(InState(manAnimator, "Rage")) << "taps do nothing once opened";
    // 0.35 + 0.6 + 2.5 + 0.95 = 4.4 s since the teeth, plus two frames: the command must not have
    // come yet and the ladder must still be high.
    scene.Seconds(0.95f);  // 4.4 s
    EXPECT_EQ(moves, 0);
    EXPECT_GT(moving->Position().y, lowered->Position().y + 1.0f);
    // Now about 4.55 s, so the 4.5 s wait is pinned from both sides.
    scene.Seconds(0.15f);
    EXPECT_EQ(moves, 1);
    // Gives the ladder time to come down level with LoweredPoint.
    scene.Seconds(0.6f);
    EXPECT_NEAR(moving->Position().y, lowered->Position().y, 1e-4f);
}

TEST_F(OldManTest, TeethWithoutAnIdAreTakenButNothingIsRegistered) {
    Visit();
    GiveTeeth("");
    // One frame is enough for the destruction to show in the Ref.
    scene.Frame();
    EXPECT_TRUE(scene.restore->hours.empty());
    EXPECT_FALSE(heldTeeth.Get());
    EXPECT_TRUE(service().LadderOpened());
}

TEST_F(OldManTest, LeavingDuringTheWaitLowersNothingThenTheNextVisitStartsWithoutHimAndTheLadderLowered) {
    Visit();
    int moves = 0;
    auto moveCount = service().MoveLadder().AsObservable().Subscribe([&](engine::Unit) { ++moves; });
    GiveTeeth("bathroom/teeth_01");
    scene.Seconds(1.0f);
    // Destroying both objects stands for leaving the street. The service lives in the container
    // and stays.
    engine::Object::Destroy(oldMan->GetGameObject());
    engine::Object::Destroy(ladder->GetGameObject());
    // 1 + 4 = 5 s since the teeth, past the 4.5 s wait. The wait belongs to the service, so it
    // runs out once even without him.
    scene.Seconds(4.0f);
    EXPECT_EQ(moves, 1) << "the service still gets the command after he is gone";

    // The ladder is already opened, so this visit needs no new teeth: he removes himself and the
    // ladder comes down.
    Visit();
    scene.Frame();
    // Only the Ref may be asked here, since the raw pointer is no longer valid once he is gone.
    EXPECT_FALSE(oldManRef.Get()) << "he is gone at start";
    scene.Seconds(0.6f);
    EXPECT_NEAR(moving->Position().y, lowered->Position().y, 1e-4f);
}

TEST_F(OldManTest, HeLooksAroundEveryFourSecondsFromHisStart) {
    Visit();
    // The checks fall at 3.8, 4.1, 5.7 and 8.0 s: just before the first look, during it, after it,
    // and in the second. His clock began inside Visit, so the last check lands slightly past 8 s.
    scene.Seconds(3.8f);
    EXPECT_FALSE(InState(manAnimator, "Watch"));
    scene.Seconds(0.3f);
    EXPECT_TRUE(InState(manAnimator, "Watch"));
    scene.Seconds(1.6f);
    EXPECT_FALSE(InState(manAnimator, "Watch"));
    scene.Seconds(2.3f);  // 8.0 s
    EXPECT_TRUE(InState(manAnimator, "Watch"));
}

// --- the homeless man ---

class HomelessTest : public ::testing::Test {
protected:
    // The percent is a text so that bad input can be tried, and it is written before spawning
    // because he decides at his start whether to show. The default of 100 makes him appear for any
    // roll; nullopt writes nothing and leaves the stored value as it was.
    void Place(const std::optional<std::string>& percent = std::string("100")) {
        if (percent) {
            scene.remote->values["probabilityAppearingHomeless"] = *percent;
        }
        engine::GameObject& root = scene.Spawn("PF_Homeless", {-11.3f, 0, 1.2f});
        homeless = root.GetComponent<HomelessProps>();
        man = &root.GetTransform().Find("Man")->GetGameObject();
        sleep = &root.GetTransform().Find("Man/SleepParticles")->GetGameObject();
        hinge = root.GetTransform().Find("Pallet/Hinge");
        glow = root.GetTransform().Find("KeyGlow")->GetGameObject().GetComponent<engine::ParticleSystem>();
        prizePoint = root.GetTransform().Find("PrizePoint");
        scene.Frames(2);
    }
    void TapMan() {
        homeless->GetGameObject().GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    }
    // The pallet has its own click target, on the boards under the hinge, separate from the man's.
    void TapPallet() {
        hinge->Find("Boards")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
    }
    // In degrees: about 0 when the pallet lies flat and 75 when it is lifted.
    float PalletAngle() { return hinge->LocalEulerAngles().x; }
    // Makes a new object on each call, though the id stays the same.
    StatableObject& Food() { return scene.Prop(ObjectType::Carrot, "street/carrot", true); }
    void Feed() {
        StatableObject& food = Food();
        ASSERT_TRUE(homeless->IsInteractable(food));
        homeless->Interact(food);
    }

    Characters scene;
    // Set again by each Place(); the looping tests destroy the old object and place a new one.
    HomelessProps* homeless = nullptr;
    engine::GameObject* man = nullptr;
    engine::GameObject* sleep = nullptr;
    engine::Transform* hinge = nullptr;
    engine::ParticleSystem* glow = nullptr;
    engine::Transform* prizePoint = nullptr;
};

TEST_F(HomelessTest, HeShowsWhenARollFrom0To99IsBelowTheRemotePercentAndNeverWhileHisObjectiveRests) {
    // Two seeds whose first roll falls on either side of 50.
    std::optional<std::uint32_t> low, high;
    // Each seed's first roll sorts it: 49 sets `low`, 50 sets `high`, until both are filled. This
    // works only while his own roll is the first one drawn after InitState; another draw before it
    // would make the seeds meaningless.
    for (std::uint32_t seed = 1; !(low && high); ++seed) {
        engine::Random::InitState(seed);
        (engine::Random::Range(0, 100) < 50 ? low : high) = seed;
    }
    // `seed` is given only where the roll decides. A roll from 0 to 99 is never below 0 and always
    // below 100, and the other cases do not depend on it.
    struct Case {
        const char* name;
        bool resting;
        std::optional<std::string> percent;
        std::optional<std::uint32_t> seed;
        bool shown;
    };
    const Case cases[] = {
        {"resting at 100", true, "100", std::nullopt, false},
        {"no remote value", false, std::nullopt, std::nullopt, false},
        {"not a number", false, "often", std::nullopt, false},
        {"0", false, "0", std::nullopt, false},
        {"100", false, "100", std::nullopt, true},
        {"50, roll below", false, "50", low, true},
        {"50, roll at or above", false, "50", high, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.rewards->resting.clear();
        if (c.resting) {
            scene.rewards->resting.insert(ObjectiveType::Homeless);
        }
        // The scene is shared by the cases and Place writes nothing for nullopt, so the previous
        // value has to be erased here.
        scene.remote->values.erase("probabilityAppearingHomeless");
        if (c.seed) {
            // Seeded right before Place, so that no other draw uses up the chosen roll.
            engine::Random::InitState(*c.seed);
        }
        Place(c.percent);
        EXPECT_EQ(homeless->IsHomelessShowed(), c.shown);
        EXPECT_EQ(man->ActiveSelf(), c.shown);
        engine::Object::Destroy(homeless->GetGameObject());
        // Lets the destruction finish before the next case spawns him in the same spot.
        scene.Frame();
    }
}

TEST_F(HomelessTest, OnlyCleanEdibleObjectsAreEatenAndOnlyWhileHeIsThere) {
    Place();
    EXPECT_FALSE(homeless->IsInteractable(scene.Prop(ObjectType::Crate))) << "not edible";
    for (StateType state : {StateType::Wet, StateType::Dirty, StateType::Burning, StateType::Burned}) {
        // The food is edible, so a refusal here can come only from its state. The case where he is
        // away is checked in the pallet test.
        StatableObject& food = Food();
        food.SetState(state);
        EXPECT_FALSE(homeless->IsInteractable(food)) << engine::EnumToString(state);
    }
    EXPECT_TRUE(homeless->IsInteractable(Food()));
}

TEST_F(HomelessTest, HisFirstPrizeFliesToTheCameraOntoTheRewardsScreenAndIsFound) {
    Place();
    // Done by hand instead of with Feed(), because the test needs a Ref to this food to see it
    // destroyed.
    StatableObject& food = Food();
    engine::Ref<engine::GameObject> eaten(&food.GetGameObject());
    homeless->Interact(food);
    scene.Frame();
    EXPECT_FALSE(eaten.Get()) << "the food is gone";
    EXPECT_FALSE(sleep->ActiveSelf()) << "awake";
    // Brackets the wait: nothing is marked at about 1.8 s, and the prize is given by 2.0 s.
    scene.Seconds(1.8f);
    EXPECT_TRUE(scene.rewards->marks.empty());
    scene.Seconds(0.2f);
    EXPECT_TRUE(sleep->ActiveSelf()) << "asleep again";
    EXPECT_EQ(scene.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::Homeless});
    EXPECT_TRUE(scene.rewards->draws.empty()) << "no draw the first time";
    scene.Seconds(2.0f);  // its flight to the camera
    EXPECT_EQ(scene.customization().FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::PoliceHat});
    // An empty stack would give null here too, and so fail.
    EXPECT_NE(dynamic_cast<UI::Root::Screens::RewardsScreen*>(scene.rootStack().Current()), nullptr);
    EXPECT_TRUE(scene.Saved(HomelessProps::HOMELESS_PRIZE_PRESENTED));
}

TEST_F(HomelessTest, LaterPrizesAreDrawsOfEachTypeAndEveryDrawStartsTheCooldown) {
    // `trash` and `customisation` choose which prize object is built; with both false there is
    // none. `bagTakesIt` matters only for trash.
    struct Case {
        const char* name;
        RewardType type;
        bool trash;
        bool customisation;
        bool bagTakesIt;
    };
    const Case cases[] = {
        {"trash into the bag", RewardType::Trash, true, false, true},
        {"trash left when the bag is full", RewardType::Trash, true, false, false},
        {"customisation item", RewardType::CustomizationItem, false, true, true},
        {"soft currency (granted by the service)", RewardType::SoftCurrency, false, false, true},
        {"hard currency (granted by the service)", RewardType::HardCurrency, false, false, true},
        {"no setup", RewardType::None, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks his objective as used, so that he draws a prize instead of giving the first-time
        // hat. The lines after it clear what the previous case recorded.
        scene.rewards->used = {ObjectiveType::Homeless};
        scene.rewards->resting.clear();
        scene.rewards->marks.clear();
        scene.rewards->draws.clear();
        scene.bag->added.clear();
        scene.bag->accept = c.bagTakesIt;
        engine::GameObject* prize = nullptr;
        if (c.trash || c.customisation) {
            prize = &engine::GameObject::Create("Prize");
            prize->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
            // Starts inactive, so the later ActiveSelf check proves that he switched it on.
            prize->SetActive(false);
            if (c.trash) {
                prize->AddComponent<TrashPrize>();
            } else {
                auto& item = prize->AddComponent<Customization::CustomizationItem>();
                // Beret differs from the first-time PoliceHat, so finding it can only come from
                // the draw.
                engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_itemType": "Beret"})"), item);
            }
        }
        // The prize stays null for the currencies and for None.
        scene.rewards->next = {c.type, prize};
        Place();
        Feed();
        scene.Seconds(2.0f);
        // One draw and one mark are expected in every case, even for None, as the cooldown does
        // not depend on what was drawn.
        EXPECT_EQ(scene.rewards->draws, std::vector<ObjectiveType>{ObjectiveType::Homeless});
        EXPECT_EQ(scene.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::Homeless});
        EXPECT_TRUE(scene.Saved(HomelessProps::HOMELESS_PRIZE_PRESENTED));
        // The name is expected for refused trash as well, since Bag records it before answering.
        EXPECT_EQ(scene.bag->added,
                  c.trash ? std::vector<std::string>{"Cardboard"} : std::vector<std::string>{});
        // The prize may be read only in this case: a bag that accepts has already destroyed it.
        if (c.trash && !c.bagTakesIt) {
            ASSERT_TRUE(prize->ActiveSelf());
            // The body is kinematic, so it does not fall away from PrizePoint before this check.
            EXPECT_NEAR((prize->GetTransform().Position() - prizePoint->Position()).Magnitude(), 0.0f, 1e-3f)
                << "it stays where he left it";
        }
        if (c.customisation) {
            scene.Seconds(2.0f);  // its flight to the camera
            EXPECT_TRUE(scene.customization().CheckFoundCustomizationItem(
                Customization::CustomizationItemType::Beret));
        }
        engine::Object::Destroy(homeless->GetGameObject());
        scene.Frame();
    }
}

TEST_F(HomelessTest, ASecondFoodWithin19SecondsRestartsTheWaitForOnePrize) {
    Place();
    Feed();
    scene.Seconds(1.0f);
    Feed();
    // With the first wait still running, the prize would have come by 2.0 s, so no mark at 2.5 s
    // shows the restart.
    scene.Seconds(1.5f);  // 2.5 s after the first
    EXPECT_TRUE(scene.rewards->marks.empty());
    // 1.5 + 0.5 = 2.0 s after the second food, when its prize is due.
    scene.Seconds(0.5f);
    EXPECT_EQ(scene.rewards->marks.size(), 1u);
    // Time enough for a second prize to appear if both foods had counted.
    scene.Seconds(2.0f);
    EXPECT_EQ(scene.rewards->marks.size(), 1u);
}

TEST_F(HomelessTest, GoneDuringTheWaitOrHisTapReactionHeGivesNothingAndTouchesNothing) {
    for (const bool fed : {true, false}) {
        SCOPED_TRACE(fed ? "fed" : "tapped");
        Place();
        if (fed) {
            Feed();
        } else {
            TapMan();
            EXPECT_TRUE(homeless->IsInteracting());
        }
        // Half a second lies inside both the wait for the prize and the 1.267 s tap reaction, so
        // he is destroyed with one of them pending.
        scene.Seconds(0.5f);
        engine::Object::Destroy(homeless->GetGameObject());
        // 3 s in total, past the end of both, so a leftover callback would have run by now.
        scene.Seconds(2.5f);
        EXPECT_TRUE(scene.rewards->marks.empty());
        EXPECT_FALSE(scene.Saved(HomelessProps::HOMELESS_PRIZE_PRESENTED));
    }
}

TEST_F(HomelessTest, WhileHeIsThereAPalletTapPlaysHisReactionAndTheTapsWaitForIt) {
    Place();
    TapPallet();
    scene.Frames(2);
    EXPECT_TRUE(homeless->IsInteracting());
    EXPECT_FALSE(homeless->IsPalletUpped());
    // 1.2 s plus two frames is just short of the reaction's 1.267 s.
    scene.Seconds(1.2f);
    TapMan();  // still within 1.267 s: ignored
    // About 1.3 s since the pallet tap. Had the second tap restarted the reaction, it would last
    // until about 2.47 s and he would still be interacting.
    scene.Seconds(0.1f);
    EXPECT_FALSE(homeless->IsInteracting());
    EXPECT_NEAR(PalletAngle(), 0.0f, 1e-3f);
}

TEST_F(HomelessTest, AwayHeLeavesThePalletToLiftOverTheGlowingKeyWhosePickUpIsSavedAndLowersIt) {
    // No roll from 0 to 99 is below 0, so he is away whatever the seed.
    Place("0");
    EXPECT_TRUE(glow->IsEmitting());
    EXPECT_FALSE(homeless->IsInteractable(Food())) << "no food while he is away";
    TapPallet();
    // Long enough for the whole lift, so the pallet is at its full angle and no longer moving.
    scene.Seconds(0.45f);
    EXPECT_TRUE(homeless->IsPalletUpped());
    EXPECT_NEAR(PalletAngle(), 75.0f, 0.5f);
    EXPECT_FALSE(homeless->IsInteracting());

    StatableObject& crate = scene.Prop(ObjectType::Crate);
    // The pick-up event is raised by hand, as no finger grabs anything here. The crate goes first
    // to show that the listener tells the key from other bodies.
    scene.connector->connected.Raise(crate.GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(homeless->IsPalletUpped()) << "another body picked up changes nothing";
    StatableObject& key = scene.Prop(ObjectType::Key, "street/key_01");
    scene.connector->connected.Raise(key.GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(scene.Saved(HomelessProps::KEY_PICKED_SAVE_KEY));
    EXPECT_FALSE(glow->IsEmitting());
    // The flag changes at once, while the hinge needs the next 0.45 s to follow.
    EXPECT_FALSE(homeless->IsPalletUpped());
    scene.Seconds(0.45f);
    EXPECT_NEAR(PalletAngle(), 0.0f, 0.5f);

    // The pallet can still be lifted after the key is gone. Raising the same key again must then
    // leave it up.
    TapPallet();
    scene.Seconds(0.45f);
    scene.connector->connected.Raise(key.GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(homeless->IsPalletUpped()) << "no listener once the key is picked";

    engine::Object::Destroy(homeless->GetGameObject());
    scene.Frame();
    // A new object in the same scene finds the saved pick-up, so it starts without the glow.
    Place("0");
    EXPECT_FALSE(glow->IsEmitting()) << "no glow on later starts";
}

TEST_F(HomelessTest, TheKeyPickedUpWhileThePalletRisesSendsItDownAtOnce) {
    Place("0");
    TapPallet();
    // Less than the 0.45 s allowed for a lift, so the pallet is still on its way up. The ASSERT
    // below stops the test if it is not, since the rest would prove nothing.
    scene.Seconds(0.2f);
    ASSERT_TRUE(homeless->IsInteracting());
    StatableObject& key = scene.Prop(ObjectType::Key, "street/key_01");
    scene.connector->connected.Raise(key.GetGameObject().GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(homeless->IsPalletUpped());
    // Leaves time for the way down, and for a lift that had wrongly gone on to show in the angle.
    scene.Seconds(0.7f);
    EXPECT_NEAR(PalletAngle(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace game::Locations::Street
