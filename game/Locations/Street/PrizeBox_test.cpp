/*
 * Checks the box's drop, its saved flag and both hand-over routes by running engine frames. The
 * fixture builds a box from inline JSON and injects a real saving service over a temporary
 * directory, with fakes for camera movement, customisation and inventory. Each test fills the box,
 * usually calls Open directly, advances time with Seconds and then inspects the prize, the flag or
 * what the fakes recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/json/FieldCopier.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Locations/Street/PrizeBox.h"
#include "game/Monetisation/Customization/CustomizationItem.h"
#include "game/Monetisation/ObjectiveRewardSystem/Testing_test.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/CollectableCreator/CollectableStub.h"

namespace game::Locations::Street {
namespace {

using Flights = Screens::Testing::FakeMovement;

// The basketball prize's key, as the box's owners pass theirs.
const Core::Services::Saving::SaveKey<bool> OPENED{"PlayerOpenPrizeFromBasketball"};

// Stands in for the inventory and also acts as its own repository. Apart from TryAddItem, the
// methods do nothing or hand out members that exist so a reference can be returned.
class Bag final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return selectNone; }
    engine::Event<>& DeselectWeapon() override { return none; }
    void ExecuteDeselectWeapon() override {}
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}
    bool TryAddItem(CollectableCreator::ICollectable& item, bool withAnimation, bool withPresenter) override {
        // The name is recorded before the answer is given, so a refused prize counts as an attempt
        // too.
        added.push_back(item.GetCollectableName());
        EXPECT_TRUE(withAnimation && withPresenter);
        return accept;
    }
    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<> none;
    engine::Event<InteractableObjectsBase::ObjectType> selectNone;
    std::vector<std::string> added;
    // Set to false by a test that needs a full bag.
    bool accept = true;
};

// A carried statable prize: a scene component with a kind.
class PrizeItem final : public engine::Component, public CollectableCreator::ICollectable {
    ENGINE_COMPONENT(PrizeItem)

public:
    bool IsCreated() const override { return false; }
    bool IsWeapon() const override { return false; }
    int BulletsCount() const override { return 0; }
    void SetBulletsCount(int) override {}
    void Init(int) override {}
    void Delete() override {}
    // This is the name that the bag records and the hand-over test compares.
    std::string GetCollectableName() const override { return "Sock"; }
    InteractableObjectsBase::ObjectType GetCollectableObjectType() const override {
        return InteractableObjectsBase::ObjectType::Sock;
    }
    InteractableObjectsBase::InteractableObjectType GetCollectableType() const override {
        return InteractableObjectsBase::InteractableObjectType::Statable;
    }
    void SetCollectableType(InteractableObjectsBase::InteractableObjectType) override {}
    engine::GameObject& GetSceneObject() override { return GetGameObject(); }
    // Both accessors return the same function object, so assigning through one would replace what
    // was assigned through the other.
    std::function<void()>& CollectableConnected() override { return _f; }
    std::function<void()>& CollectableReleased() override { return _f; }

private:
    std::function<void()> _f;
};

constexpr const char* BOX = R"({
  "name": "PF_PrizeBox", "position": {"x": 2, "y": 0.3, "z": 0},
  "components": [{"type": "PrizeBox", "fields": {"_giftSpawnPoint": {"ref": "Gift", "component": "Transform"}}}],
  "children": [{"name": "Gift", "position": {"x": 0, "y": 0.2, "z": 0}}]
})";

class PrizeBoxTest : public ::testing::Test {
protected:
    PrizeBoxTest() {
        engine::FieldCopier::Install();
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        auto bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        // The member keeps the concrete type, which the fixture needs for Bootstrap, while the
        // container is given the interface.
        container->Bind<Core::Services::Saving::ISavingService>().FromInstance(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        container->Bind<CameraRelated::Services::ICollectableObjectMovementService>().FromInstance(flights);
        container->Bind<Customization::ICustomizationService>().FromInstance(customization);
        container->Bind<Inventory::IInventoryService>().FromInstance(bag);
        // No stack navigator is bound here, so the optional one comes out null and the
        // customisation path runs without pushing a rewards screen.
        container->Start();
        asset = UI::Testing::TemplateFromJson("PF_PrizeBox", BOX);
        box = UI::Testing::InstantiateInto(*asset, *container).GetComponent<PrizeBox>();
    }
    // Runs before the members are destroyed, so the container is disposed of while the runtime and
    // the services still exist.
    ~PrizeBoxTest() override { container->Dispose(); }

    // The two flags are independent. Setting both makes a prize that either route could take,
    // which shows the one the box prefers.
    engine::GameObject& Prize(bool customisation, bool carriable) {
        engine::GameObject& prize = engine::GameObject::Create("Prize");
        prize.AddComponent<engine::Rigidbody>();
        if (customisation) {
            auto& item = prize.AddComponent<Customization::CustomizationItem>();
            // The item type is filled in from JSON, the way scene data would set it, so the found
            // list can be compared with Beret.
            engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_itemType": "Beret"})"), item);
        }
        if (carriable) {
            prize.AddComponent<PrizeItem>();
        }
        return prize;
    }
    // Asks the saving service and not the box, so it shows what any other holder of the key would
    // read.
    bool Flag() { return saving->GetPackage(OPENED, false)->Item(); }
    void Seconds(float seconds) {
        // The added half rounds to the nearest whole frame: 0.25 seconds gives 15.5, cut to 15
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            runtime.Frame(1.0f / 60);
        }
    }

    // Declared first and so destroyed last, after the container, the template and the fakes.
    engine::Runtime runtime;
    engine::Assets assets{CATGAME_SOURCE_CONTENT_DIR};
    engine::LogCapture log;
    Utils::Testing::TempDir dir;
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<Flights> flights = std::make_shared<Flights>();
    std::shared_ptr<ObjectiveRewardSystem::Testing::FoundItems> customization =
        std::make_shared<ObjectiveRewardSystem::Testing::FoundItems>();
    std::shared_ptr<Bag> bag = std::make_shared<Bag>();
    std::shared_ptr<engine::DiContainer> container = std::make_shared<engine::DiContainer>();
    std::shared_ptr<engine::Template> asset;
    // Not owned. It dangles once the box has shrunk and destroyed itself, so tests must not touch
    // it more than 0.3 seconds after Open.
    PrizeBox* box = nullptr;
};

TEST_F(PrizeBoxTest, ADrawnPrizeDropsInsideTheBoxAndATemplatePrizeWaitsAtTheGiftPoint) {
    engine::GameObject& drawn = Prize(false, true);
    box->SetPrize(drawn, OPENED, {});
    box->SetUpSpawn();
    EXPECT_FALSE(drawn.ActiveSelf()) << "hidden inside";
    EXPECT_TRUE(drawn.GetComponent<engine::Rigidbody>()->IsKinematic());
    // Halfway through the 0.5 second drop the cubic ease has covered 0.875 of the way, leaving 4 *
    // 0.125 = 0.5. The box is then near y 0.8, well above the 0.4 checked below.
    Seconds(0.25f);
    const float boxY = box->GetTransform().Position().y;
    EXPECT_GT(boxY, 0.3f + 0.1f) << "still dropping";
    EXPECT_NEAR(drawn.GetTransform().Position().y, boxY + 0.2f, 1e-3) << "carried with the box";
    // Brings the total to 33 frames, past the 30 that the drop takes.
    Seconds(0.3f);
    EXPECT_NEAR(box->GetTransform().Position().y, 0.3f, 1e-3);

    auto second = UI::Testing::InstantiateInto(*asset, *container).GetComponent<PrizeBox>();
    second->SetPrize("PF_Customization_Panama", OPENED, {});
    ASSERT_NE(second->Prize(), nullptr);
    EXPECT_EQ(second->Prize()->GetTransform().Parent(), nullptr) << "an instantiated prize has no parent";
    // This box was never dropped in, so the prize waits at 0.3 + 0.2.
    EXPECT_NEAR(second->Prize()->GetTransform().Position().y, 0.5f, 1e-3);
}

TEST_F(PrizeBoxTest, TheTapSetsTheFlagFirstAndASecondTapDoesNothing) {
    int opened = 0;
    box->SetPrize(Prize(false, true), OPENED, [&] { ++opened; });
    ASSERT_FALSE(Flag());
    box->Open();
    // No frame has run since Open, so the flag cannot depend on a tween finishing.
    EXPECT_TRUE(Flag()) << "before any animation";
    EXPECT_EQ(opened, 1);
    // Six frames keep the box alive for the second call, since it is destroyed only after 0.3
    // seconds.
    Seconds(0.1f);
    box->Open();
    EXPECT_EQ(opened, 1);
    // Half a second in all, enough for the rise to end and the hand-over to run.
    Seconds(0.4f);
    EXPECT_EQ(bag->added, std::vector<std::string>{"Sock"}) << "handed over once";
}

TEST_F(PrizeBoxTest, ACustomisationPrizeTakesOnlyItsOwnPath) {
    // Both components are present, so an empty bag proves that the customisation check comes first
    // and returns before the inventory is asked.
    engine::GameObject& prize = Prize(true, true);
    box->SetPrize(prize, OPENED, {});
    box->Open();
    Seconds(0.5f);
    EXPECT_EQ(flights->toCamera, 1);
    EXPECT_EQ(customization->FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::Beret});
    EXPECT_TRUE(bag->added.empty()) << "the inventory does not take what the customisation service destroys";
}

TEST_F(PrizeBoxTest, APrizeTheBagRefusesStaysWhereItRoseTo) {
    bag->accept = false;
    engine::GameObject& prize = Prize(false, true);
    box->SetPrize(prize, OPENED, {});
    // Read before Open, while the prize still sits at the gift point: 0.5, so it should end at
    // 2.5.
    const float restY = prize.GetTransform().Position().y;
    box->Open();
    Seconds(0.5f);
    EXPECT_EQ(bag->added.size(), 1u);
    EXPECT_TRUE(prize.ActiveSelf());
    EXPECT_NEAR(prize.GetTransform().Position().y, restY + PrizeBox::PRIZE_RISE, 1e-3);
    // Still kinematic, so gravity does not pull the refused prize down from where it rose to.
    EXPECT_TRUE(prize.GetComponent<engine::Rigidbody>()->IsKinematic());
}

}  // namespace
}  // namespace game::Locations::Street

// The class lies in an unnamed namespace, whose members can be named through the enclosing one
// within the same source file.
ENGINE_REGISTER_COMPONENT(game::Locations::Street::PrizeItem);
