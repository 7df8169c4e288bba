/*
 * Plays whole digs in a street scene with fake services and checks what the heap, the shovel and
 * the fakes show at given times. A test sets the fakes first, then calls Spawn, Release and
 * Seconds: Spot reads the resting flag in Start, which has run when Spawn returns, and Seconds
 * steps the scene frame by frame and notes the hand-overs. Times count from Release, so the flight
 * ends at 0.5 s, the shovel is dealt with at 5.25 s, and the prize follows at once or, after a
 * return flight, at 5.75 s.
 */
#include "game/Locations/Street/Props/Spot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Locations/Street/Props/Shovel.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/Monetisation/ObjectiveRewardSystem/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CollectableCreator/ICollectable.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using ObjectiveRewardSystem::ObjectiveType;
using ObjectiveRewardSystem::RewardType;
using Testing::StreetScene;

// The StreetHeap objective: ever used, resting, the next draw (a type and maybe an object).
class HeapRewards final : public ObjectiveRewardSystem::IRewardService {
public:
    // Answers from the used flag alone. MarkAsUsed does not change it, so a test sets it to choose
    // between the first prize and a draw.
    bool IsObjectiveUsed(ObjectiveType) const override { return used; }
    // Records the call without starting a rest, which lets a test count the marks and notice a
    // double one.
    void MarkAsUsed(ObjectiveType objective) override { marks.push_back(objective); }
    bool CheckForCoolDown(ObjectiveType) const override { return resting; }
    ObjectiveRewardSystem::RewardData GetReward(ObjectiveType objective,
                                                const std::vector<RewardType>*) override {
        draws.push_back(objective);
        return next ? next() : ObjectiveRewardSystem::RewardData{};
    }
    const ObjectiveRewardSystem::ObjectiveRewardData* GetObjectiveSetup(ObjectiveType) const override {
        return nullptr;
    }

    bool used = false;
    bool resting = false;
    std::function<ObjectiveRewardSystem::RewardData()> next;
    std::vector<ObjectiveType> marks;
    std::vector<ObjectiveType> draws;
};

// A bag with or without empty slots; it refuses the kinds named in `refused`.
class Bag final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    // Keeps the two flags given to TryAddItem: Spot passes true and false for the shovel, true and
    // true for a prize.
    struct Added {
        std::string name;
        bool withAnimation;
        bool withPresenter;
    };
    // The bag is its own repository, so HasEmptySlots and TryAddItem answer from the same
    // emptySlots.
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return select; }
    engine::Event<>& DeselectWeapon() override { return deselect; }
    void ExecuteDeselectWeapon() override {}
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}
    bool HasEmptySlots() const override { return emptySlots; }
    // Refuses when there is no slot or the name is in refused, and then records nothing. The two
    // causes are separate so that a test can have room and still see an item turned down. An
    // accepted item does not use up emptySlots.
    bool TryAddItem(CollectableCreator::ICollectable& item, bool withAnimation, bool withPresenter) override {
        if (!emptySlots || refused.count(item.GetCollectableName()) > 0) {
            return false;
        }
        added.push_back({item.GetCollectableName(), withAnimation, withPresenter});
        return true;
    }

    bool emptySlots = true;
    std::set<std::string> refused;
    std::vector<Added> added;
    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<InteractableObjectsBase::ObjectType> select;
    engine::Event<> deselect;
};

using Flights = Screens::Testing::FakeMovement;

// The shipped heap at the origin and the shovel beside it over the street's fakes; time counted in frames
// from the shovel's release.
class Heap {
public:
    // Binds fakes for the four services that Spot::Start looks for; if one were missing, the heap
    // would stand idle and no dig could start. They go into a child container, which Spawn hands
    // to both objects.
    Heap() {
        street->Bind<ObjectiveRewardSystem::IRewardService>().FromInstance(
            std::static_pointer_cast<ObjectiveRewardSystem::IRewardService>(rewards));
        street->Bind<Inventory::IInventoryService>().FromInstance(
            std::static_pointer_cast<Inventory::IInventoryService>(bag));
        street->Bind<CameraRelated::Services::ICollectableObjectMovementService>().FromInstance(
            std::static_pointer_cast<CameraRelated::Services::ICollectableObjectMovementService>(flights));
        street->Bind<Customization::ICustomizationService>().FromInstance(
            std::static_pointer_cast<Customization::ICustomizationService>(found));
        street->Start();
    }

    Spot& Spawn() {
        root = &scene.Spawn("PF_SandHeap", {0, 0, 0}, street.get());
        shovel = scene.Spawn("PF_Shovel", {2, 0.05f, 0}, street.get()).GetComponent<Shovel>();
        scene.Frame();
        renderer = Part("Heap").GetComponent<engine::SkinnedMeshRenderer>();
        // Subscribed after the first frame, so dug holds the bites of a dig but not the weights
        // that a resting heap sets in Start.
        renderer->WeightChanged().Add([this](int index, float weight) {
            if (weight == Spot::DUG_WEIGHT) {
                dug.emplace_back(index, Now());
            }
        });
        return *root->GetComponent<Spot>();
    }
    engine::GameObject& Part(const std::string& path) const {
        engine::Transform* found = root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetGameObject();
    }
    InteractableObjectsBase::StatableObject& Statable() const {
        return *shovel->GetComponent<InteractableObjectsBase::StatableObject>();
    }
    // Calls Interact directly, as if the shovel had been let go over the heap, and makes the
    // current frame time zero for Now.
    void Release() {
        root->GetComponent<Spot>()->Interact(Statable());
        released = frames;
    }
    void Seconds(float seconds) {
        // Rounds to the nearest whole number of frames: a quotient of 2.4 gives 2 and 2.6 gives 3.
        // Plain truncation would lose a frame whenever the division came out just below a whole
        // number.
        const int count = static_cast<int>(seconds / StreetScene::FRAME + 0.5f);
        for (int i = 0; i < count; ++i) {
            scene.Frame();
            ++frames;
            // Compares the sum of camera flights and bag entries with the last total, and notes a
            // rise once however large it is. A shovel bagged and a prize sent to the camera in the
            // same frame raise the sum by 2 but give one entry.
            if (flights->toCamera + static_cast<int>(bag.get()->added.size()) > handedOver) {
                handedOver = flights->toCamera + static_cast<int>(bag->added.size());
                handOvers.push_back(Now());
            }
        }
    }
    float Now() const { return static_cast<float>(frames - released) * StreetScene::FRAME; }
    engine::GameObject* PrizeOnThePoint() const {
        engine::Transform& point = Part("PrizePoint").GetTransform();
        return point.ChildCount() > 0 ? &point.GetChild(0).GetGameObject() : nullptr;
    }
    bool Dug() const {
        for (int i = 0; i < Spot::BLEND_SHAPES; ++i) {
            if (renderer->GetBlendShapeWeight(i) != Spot::DUG_WEIGHT) {
                return false;
            }
        }
        return true;
    }

    // Has to be declared before street, whose initialiser reads scene.container: members are built
    // in declaration order and destroyed in the reverse.
    StreetScene scene;
    std::shared_ptr<engine::DiContainer> street = scene.container->CreateChild();
    std::shared_ptr<HeapRewards> rewards = std::make_shared<HeapRewards>();
    std::shared_ptr<Bag> bag = std::make_shared<Bag>();
    std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    std::shared_ptr<ObjectiveRewardSystem::Testing::FoundItems> found =
        std::make_shared<ObjectiveRewardSystem::Testing::FoundItems>();
    engine::GameObject* root = nullptr;
    Shovel* shovel = nullptr;
    engine::SkinnedMeshRenderer* renderer = nullptr;
    std::vector<std::pair<int, float>> dug;
    std::vector<float> handOvers;
    int handedOver = 0;
    int frames = 0;
    int released = 0;
};

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_LT(Vector3::Distance(a, b), 0.01f) << what;
}

TEST(SpotTest, TheShovelDigsTheFourPartsAtTheirTimesAndTheFirstPrizeIsFound) {
    Heap heap;
    Spot& spot = heap.Spawn();
    EXPECT_TRUE(spot.IsInteractable(heap.Statable()));
    heap.Release();
    EXPECT_FALSE(spot.CanActivate());
    EXPECT_FALSE(spot.IsInteractable(heap.Statable()));
    EXPECT_FALSE(heap.root->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(heap.shovel->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(heap.shovel->Rigidbody()->IsKinematic());

    // Just past the 0.5 s flight, so the pose is reached and the first dig has begun.
    heap.Seconds(0.56f);
    ExpectNear(heap.shovel->GetTransform().Position(), heap.Part("ShovelPoint").GetTransform().Position(),
               "the shovel's digging pose");
    EXPECT_TRUE(heap.shovel->IsDigging());
    heap.Seconds(5.5f);

    // 0.5 s of flight, then the parts 0, 2, 1 and 3 at 0.48, 1.36, 2.73 and 3.61 s.
    const std::vector<std::pair<int, float>> expected{{0, 0.98f}, {2, 1.86f}, {1, 3.23f}, {3, 4.11f}};
    ASSERT_EQ(heap.dug.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(heap.dug[i].first, expected[i].first) << i;
        // The scene advances in whole frames, so a bite can be noted slightly after its nominal
        // time; the tolerance allows for that.
        EXPECT_NEAR(heap.dug[i].second, expected[i].second, 0.05f) << "part " << expected[i].first;
    }
    // The shovel flies into the bag (without the presenter); the first prize, a customisation item,
    // flies to the camera and is found, whatever a draw would give.
    ASSERT_EQ(heap.bag->added.size(), 1u);
    EXPECT_TRUE(heap.bag->added[0].withAnimation);
    EXPECT_FALSE(heap.bag->added[0].withPresenter);
    EXPECT_EQ(heap.flights->toCamera, 1);
    EXPECT_TRUE(
        heap.found->CheckFoundCustomizationItem(Customization::CustomizationItemType::PirateEyePatch));
    EXPECT_TRUE(heap.rewards->draws.empty());
    // Handed over: the heap rests from now on.
    EXPECT_EQ(heap.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::StreetHeap});
    // Two hand-overs, the shovel and the prize, fall in one frame and so leave one entry. Its time
    // is 0.5 + 2 * 2.25 + 0.25 = 5.25 s.
    ASSERT_EQ(heap.handOvers.size(), 1u);
    EXPECT_NEAR(heap.handOvers[0], 5.25f, 0.05f);
    EXPECT_TRUE(heap.Dug());
}

TEST(SpotTest, WithTheBagFullTheShovelGoesBackBesideTheHeapAndThePrizeComesLater) {
    Heap heap;
    heap.bag->emptySlots = false;
    heap.Spawn();
    heap.Release();
    // Checked as the return ends: the test scene has no ground to land on.
    heap.Seconds(5.78f);
    EXPECT_TRUE(heap.bag->added.empty());
    ExpectNear(heap.shovel->GetTransform().Position(),
               heap.Part("ShovelReturnPoint").GetTransform().Position(), "the shovel's resting place");
    EXPECT_TRUE(heap.shovel->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(heap.shovel->Rigidbody()->IsKinematic());
    // The shovel is not in the bag, so this entry is the prize alone, 0.5 s of return flight after
    // 5.25 s.
    ASSERT_EQ(heap.handOvers.size(), 1u);
    EXPECT_NEAR(heap.handOvers[0], 5.75f, 0.05f);
    EXPECT_EQ(heap.flights->toCamera, 1);

    // The inventory refuses the shovel although it has room: it goes back all the same.
    Heap refused;
    refused.bag->refused = {"Shovel"};
    refused.Spawn();
    refused.Release();
    refused.Seconds(5.78f);
    ExpectNear(refused.shovel->GetTransform().Position(),
               refused.Part("ShovelReturnPoint").GetTransform().Position(), "a refused shovel");
    EXPECT_TRUE(refused.shovel->GetComponent<engine::Collider>()->Enabled());
}

TEST(SpotTest, LaterDigsHandOverTheirDrawAndRestFromTheHandOver) {
    // The fields marks and toCamera are expected counts. A mark is due where the prize is handed
    // over during the run: currency, trash in the bag, a customisation item found. Trash left in
    // the sand, trash without an object and food give none.
    struct Case {
        const char* name;
        RewardType type;
        const char* prize;  // template of the drawn object, or none
        bool bagTakesPrize;
        int marks;
        int toCamera;
    };
    for (const Case& c :
         {Case{"soft currency", RewardType::SoftCurrency, nullptr, true, 1, 0},
          Case{"hard currency", RewardType::HardCurrency, nullptr, true, 1, 0},
          Case{"trash into the bag", RewardType::Trash, "PF_Cardboard", true, 1, 0},
          Case{"trash left in the sand", RewardType::Trash, "PF_Cardboard", false, 0, 0},
          Case{"trash without an object", RewardType::Trash, nullptr, true, 0, 0},
          Case{"food", RewardType::Food, nullptr, true, 0, 0},
          Case{"customisation item", RewardType::CustomizationItem, "PF_Customization_Beret", true, 1, 1}}) {
        Heap heap;
        heap.rewards->used = true;
        if (!c.bagTakesPrize) {
            heap.bag->refused = {"Cardboard"};
        }
        engine::GameObject* prize = nullptr;
        heap.rewards->next = [&] {
            // Spawned three units up and not under the prize point, so the parent checked below
            // shows that SpawnPrize moved it.
            prize = c.prize ? &heap.scene.Spawn(c.prize, {0, 3, 0}, heap.street.get()) : nullptr;
            return ObjectiveRewardSystem::RewardData{c.type, prize};
        };
        heap.Spawn();
        heap.Release();
        // The shovel is accepted in each case, since at most the cardboard is refused. The prize
        // therefore comes at 5.25 s and not at 5.75 s, and 5.5 s is long enough.
        heap.Seconds(5.5f);
        EXPECT_EQ(heap.rewards->draws.size(), 1u) << c.name;
        EXPECT_EQ(static_cast<int>(heap.rewards->marks.size()), c.marks) << c.name;
        EXPECT_EQ(heap.flights->toCamera, c.toCamera) << c.name;
        EXPECT_EQ(heap.found->CheckFoundCustomizationItem(Customization::CustomizationItemType::Beret),
                  c.type == RewardType::CustomizationItem)
            << c.name;
        // A customisation item is gone into the found items by now.
        if (prize && c.type == RewardType::Trash) {
            // CreateReward switches the prize off before it is placed, so being active shows that
            // SpawnPrize switched it on again.
            EXPECT_TRUE(prize->ActiveSelf()) << c.name;
            EXPECT_EQ(prize->GetTransform().Parent(), &heap.Part("PrizePoint").GetTransform()) << c.name;
            EXPECT_EQ(prize->Layer(), 0) << c.name;
        }
        if (prize && c.type == RewardType::Trash) {
            // The bag also holds the shovel, so the cardboard is looked up by name rather than by
            // count.
            const bool inBag = std::any_of(heap.bag->added.begin(), heap.bag->added.end(),
                                           [](const Bag::Added& a) { return a.name == "Cardboard"; });
            EXPECT_EQ(inBag, c.bagTakesPrize) << c.name;
        }
    }
}

TEST(SpotTest, APrizeLeftInTheWorldRestsTheHeapWhenTakenHold) {
    Heap heap;
    heap.rewards->used = true;
    // The shovel is accepted and the cardboard is not, so the prize is left on its point with
    // nothing marked until it is taken hold of.
    heap.bag->refused = {"Cardboard"};
    engine::GameObject* prize = nullptr;
    heap.rewards->next = [&] {
        prize = &heap.scene.Spawn("PF_Cardboard", {0, 3, 0}, heap.street.get());
        return ObjectiveRewardSystem::RewardData{RewardType::Trash, prize};
    };
    Spot& spot = heap.Spawn();
    heap.Release();
    heap.Seconds(5.5f);
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(spot.PrizeBody(), prize->GetComponent<engine::Rigidbody>());
    // The particle is looked for under the prize because SpawnPrize moves it there from its old
    // parent.
    auto* shine =
        prize->GetTransform().Find("ShineParticle")->GetGameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_TRUE(shine->IsPlaying());
    // The connector reports this hold too, but the body is not the prize's, so HandlePrizeTaken
    // has to ignore it.
    heap.scene.connector->Press(*heap.shovel->Rigidbody());
    EXPECT_TRUE(heap.rewards->marks.empty());
    heap.scene.connector->Press(*prize->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(heap.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::StreetHeap});
    EXPECT_FALSE(shine->IsEmitting());
    // The handler was removed at the first hold; without that the count would become 2.
    heap.scene.connector->Press(*prize->GetComponent<engine::Rigidbody>());
    EXPECT_EQ(heap.rewards->marks.size(), 1u);
}

TEST(SpotTest, ARestingHeapStartsDugAndTakesNothing) {
    Heap heap;
    heap.rewards->resting = true;
    Spot& spot = heap.Spawn();
    EXPECT_TRUE(heap.Dug());
    EXPECT_FALSE(heap.root->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(heap.root->GetComponent<Cat::PropsInteraction::ClickableObject>()->Enabled());
    EXPECT_FALSE(spot.IsInteractable(heap.Statable()));
    // Start returns from the resting branch without subscribing to the click, so a tap has no
    // listener.
    EXPECT_TRUE(heap.root->GetComponent<Cat::PropsInteraction::ClickableObject>()->OnClick().Empty());
    // Skips IsInteractable on purpose, to show that Interact refuses by itself. The 6 s that
    // follow are longer than the longest dig, 5.75 s.
    spot.Interact(heap.Statable());
    heap.Seconds(6.0f);
    EXPECT_TRUE(heap.bag->added.empty());
    EXPECT_TRUE(heap.rewards->marks.empty());
    EXPECT_FALSE(heap.shovel->Rigidbody()->IsKinematic());

    // Only a shovel is taken by a ready heap.
    Heap ready;
    Spot& other = ready.Spawn();
    auto& cardboard = *ready.scene.Spawn("PF_Cardboard", {1, 0.2f, -1}, ready.street.get())
                           .GetComponent<InteractableObjectsBase::StatableObject>();
    EXPECT_FALSE(other.IsInteractable(cardboard));
    other.Interact(cardboard);
    // Still true because Interact returned before closing the heap, so a shovel could still dig
    // here.
    EXPECT_TRUE(other.CanActivate());
}

TEST(SpotTest, ASecondTapRestartsTheWiggleFromItsEndPose) {
    Heap heap;
    heap.Spawn();
    engine::Transform& item = heap.Part("HiddenItem").GetTransform();
    const Vector3 rest = item.LocalPosition();
    auto& clickable = *heap.root->GetComponent<Cat::PropsInteraction::ClickableObject>();
    clickable.OnClick().Raise();
    // Well inside the 0.2 s wiggle, so the item is away from its rest position.
    heap.Seconds(0.06f);
    EXPECT_GT(Vector3::Distance(item.LocalPosition(), rest), 0.0001f);
    clickable.OnClick().Raise();
    // Checked with no frame in between: Kill(true) has put the item back at rest, and the new
    // shake has not moved it yet.
    EXPECT_LT(Vector3::Distance(item.LocalPosition(), rest), 0.00001f);
    heap.Seconds(0.06f);
    EXPECT_GT(Vector3::Distance(item.LocalPosition(), rest), 0.0001f);
    heap.Seconds(0.3f);
    EXPECT_LT(Vector3::Distance(item.LocalPosition(), rest), 0.00001f);
}

TEST(SpotTest, AHeapDestroyedWhileDiggingGivesNothing) {
    // The three moments lie in the flight, which ends at 0.5 s, in the first dig, from 0.5 to 2.75
    // s, and in the second, from 2.75 to 5.0 s, after the last bite at 4.11 s.
    for (const float at : {0.3f, 2.0f, 4.9f}) {
        Heap heap;
        heap.rewards->used = true;
        // Currency is marked without any object to place, so a dig that ran on after the heap was
        // destroyed would show up in marks.
        heap.rewards->next = [] {
            return ObjectiveRewardSystem::RewardData{RewardType::SoftCurrency, nullptr};
        };
        heap.Spawn();
        heap.Release();
        heap.Seconds(at);
        engine::Object::Destroy(*heap.root);
        heap.Seconds(6.0f);
        EXPECT_TRUE(heap.rewards->draws.empty()) << at;
        EXPECT_TRUE(heap.rewards->marks.empty()) << at;
        EXPECT_TRUE(heap.bag->added.empty()) << at;
    }
}

TEST(SpotTest, TheShovelPlaysOneDigAtATime) {
    Heap heap;
    heap.Spawn();
    Shovel& shovel = *heap.shovel;
    engine::Task<> first = shovel.PlayDigAnimation();
    // Called while the first is suspended, it completes without being awaited, because the task
    // runs on call and finds _isDigging set.
    engine::Task<> second = shovel.PlayDigAnimation();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_TRUE(shovel.IsDigging());
    // Just past the 2.0 s animation, after which the flag is cleared and another dig could start.
    heap.Seconds(2.04f);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(shovel.IsDigging());
    shovel.DisablePickOpportunity();
    EXPECT_FALSE(shovel.GetComponent<engine::Collider>()->Enabled());
    shovel.EnablePickOpportunity();
    EXPECT_TRUE(shovel.GetComponent<engine::Collider>()->Enabled());
}

}  // namespace
}  // namespace game::Locations::Street::Props
