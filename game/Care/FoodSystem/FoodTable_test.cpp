/*
 * Runs the table with the real loader service and real food items, while fakes stand in for the
 * purchase stock and for eating. Both fakes work on one stock map, so a purchase or a used-up kind
 * changes the counts that the foods read. A test fills the stock, builds the table through
 * MakeTable, activates it and lets scene time pass with Settle, because loads and slides finish
 * only as frames run. It then compares the ring, the placed kinds and the objects that the loader
 * still holds.
 */
#include "game/Care/FoodSystem/FoodTable.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/rx/ReactiveCommand.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/Care/FoodSystem/FoodItemLoaderService.h"
#include "game/Care/FoodSystem/FoodTableItem.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::FoodSystem {
namespace {

using K = FoodItemType;

// Keeps the stock in a plain map that tests may also write directly; a direct write raises no
// event, while AddNewPurchasedFood does.
class FakeAdding final : public IFoodAddingService {
public:
    engine::Event<FoodItemType>& NewPurchasedFoodAdded() override { return added; }
    const PurchasedFoodStock& PurchasedFood() const override { return stock; }
    void AddNewPurchasedFood(FoodItemType type) override {
        // The unit is counted before the event is raised, so a listener that asks for the count
        // already sees the new one.
        ++stock[type];
        added.Raise(type);
    }
    bool RemoveAndTryDeletePurchaseFood(FoodItemType type) override {
        // With two units the first call leaves 1 and returns false; the second reaches 0, drops
        // the kind from the map and returns true.
        if (--stock[type] > 0) {
            return false;
        }
        stock.erase(type);
        return true;
    }
    PurchasedFoodStock stock;
    engine::Event<FoodItemType> added;
};

// Reads its counts from the stock of the FakeAdding it is given and holds that by reference, so
// the FakeAdding has to outlive it.
class FakeFood final : public IFoodService {
public:
    explicit FakeFood(FakeAdding& adding) : _adding(adding) {}
    engine::Event<FoodItemType>& FoodRemoved() override { return removed; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return opened; }
    engine::Transform* EatFoodPoint() const override { return eatPoint.Get(); }
    void SetEatFoodPoint(engine::Transform* point) override { eatPoint = point; }
    // Only records the call: no unit leaves the stock and FoodRemoved is not raised, so a fed food
    // stays on the table. UseUp is the way to make a kind run out.
    void EatFood(FoodItemType type, float delay, bool isDrink) override {
        eaten.emplace_back(type, delay, isDrink);
    }
    int GetFoodItemCount(FoodItemType type) const override {
        // Looks the kind up with find, because operator[] would insert a missing kind into the
        // shared stock with a count of 0.
        const auto found = _adding.stock.find(type);
        return found == _adding.stock.end() ? 0 : found->second;
    }
    std::vector<FoodItemType> GetFindFoodsInWorld() const override { return world; }
    void CancelEating() override {}

    // The last unit of `type` was eaten.
    void UseUp(FoodItemType type) {
        // Drops the whole entry, even if several units are left, and does so before the event, so
        // that listeners read a count of 0.
        _adding.stock.erase(type);
        removed.Raise(type);
    }

    std::vector<std::tuple<FoodItemType, float, bool>> eaten;
    std::vector<FoodItemType> world;
    engine::Ref<engine::Transform> eatPoint;
    engine::Event<FoodItemType> removed;
    engine::ReactiveCommand<bool> opened;

private:
    FakeAdding& _adding;
};

// The three points stand 0.5 apart at x = 20, 20.5 and 21, with the previous and next points one
// step beyond either end. The tests compute their expected positions from these numbers, so both
// have to change together.
constexpr const char* TABLE_JSON = R"({
    "name": "FoodTable",
    "components": [{"type": "FoodTable", "fields": {
        "_foodPoints": [{"ref": "P0", "component": "Transform"}, {"ref": "P1", "component": "Transform"},
                        {"ref": "P2", "component": "Transform"}],
        "_previousFoodPoint": {"ref": "Previous", "component": "Transform"},
        "_nextFoodPoint": {"ref": "Next", "component": "Transform"},
        "_eatFoodPoint": {"ref": "Eat", "component": "Transform"}}}],
    "children": [
        {"name": "P0", "position": {"x": 20, "y": 1, "z": 0}},
        {"name": "P1", "position": {"x": 20.5, "y": 1, "z": 0}},
        {"name": "P2", "position": {"x": 21, "y": 1, "z": 0}},
        {"name": "Previous", "position": {"x": 19.5, "y": 1, "z": 0}},
        {"name": "Next", "position": {"x": 21.5, "y": 1, "z": 0}},
        {"name": "Eat", "position": {"x": 20.5, "y": 1.5, "z": 0}}
    ]
})";

// Binds the fakes and the real loader in a child of the scene's container. The member order
// matters: container is made from scene, and food from adding, so each has to be declared after
// the one it reads.
class FoodTableTest : public ::testing::Test {
public:
    FoodTableTest() {
        container->Bind<IFoodAddingService>().FromInstance(adding);
        container->Bind<IFoodService>().FromInstance(food);
        container->BindInterfacesAndSelfTo<FoodItemLoaderService, IFoodItemLoaderService>().AsSingle();
        container->Start();
    }

    FoodTable& MakeTable(std::vector<FoodItemType> bought) {
        for (FoodItemType kind : bought) {
            // Each kind gets two units, which is the "2" expected on the count texts. No event is
            // raised, and none is needed, as the table does not exist yet.
            adding->stock[kind] = 2;
        }
        _template = UI::Testing::TemplateFromJson("FoodTable", TABLE_JSON);
        FoodTable* table = UI::Testing::InstantiateInto(*_template, *container).GetComponent<FoodTable>();
        // One frame lets the table start, so it already listens to the fakes' events and has set
        // the eat point before a test goes on.
        scene.Frame();
        return *table;
    }
    IFoodItemLoaderService& Loader() { return *container->Resolve<IFoodItemLoaderService>(); }
    engine::GameObject* Object(FoodItemType kind) { return Loader().GetFoodItem(kind); }
    // Lists the kinds that really have an object: an entry in the loader's map for which
    // GetFoodItem gives null is left out.
    std::vector<FoodItemType> Live() {
        std::vector<FoodItemType> live;
        for (const auto& [kind, object] : Loader().FoodItems()) {
            if (Object(kind)) {
                live.push_back(kind);
            }
        }
        return live;
    }
    // One second is twice SLIDE_DURATION, so a slide started just before is over afterwards.
    void Settle() { scene.Seconds(1.0f); }
    // A missing object gives -1, which matches none of the points from 20 to 21, so the comparison
    // fails instead of the test crashing.
    static float X(engine::GameObject* object) {
        return object ? object->GetTransform().Position().x : -1.0f;
    }

    engine::LogCapture log;
    Cat::Testing::CatTestScene scene;
    std::shared_ptr<engine::DiContainer> container = scene.container->CreateChild();
    std::shared_ptr<FakeAdding> adding = std::make_shared<FakeAdding>();
    std::shared_ptr<FakeFood> food = std::make_shared<FakeFood>(*adding);
    std::shared_ptr<engine::Template> _template;
};

// The lollipop comes only from the world list and is never in the stock, so it has to leave the
// ring on Deactivate and come back with the next Activate.
TEST_F(FoodTableTest, ACarriedCleanLollipopJoinsTheRingInFrontOnlyWhileActive) {
    food->world = {K::Lollipop};
    FoodTable& table = MakeTable({K::Apple, K::Banana});
    std::vector<bool> counts;
    table.FoodItemsCountChanged().Add([&](bool more) { counts.push_back(more); });
    // Checked before Activate: the eat point is registered when the table starts, not when it
    // becomes active.
    EXPECT_EQ(food->eatPoint.Get(), table.GetTransform().Find("Eat"));

    table.Activate();
    Settle();
    EXPECT_EQ(table.PurchasedFoodItems(), (std::vector<K>{K::Lollipop, K::Apple, K::Banana}));
    EXPECT_EQ(table.PlacedFoods(), table.PurchasedFoodItems());
    EXPECT_EQ(counts, std::vector<bool>{false});  // 3 is not more than 3: the arrows stay hidden
    EXPECT_FLOAT_EQ(X(Object(K::Lollipop)), 20.0f);
    EXPECT_FLOAT_EQ(X(Object(K::Banana)), 21.0f);

    table.Deactivate();
    scene.Frame();
    EXPECT_EQ(table.PurchasedFoodItems(), (std::vector<K>{K::Apple, K::Banana}));
    EXPECT_TRUE(table.PlacedFoods().empty());
    EXPECT_TRUE(Live().empty());

    table.Activate();
    Settle();
    EXPECT_EQ(table.PlacedFoods(), (std::vector<K>{K::Lollipop, K::Apple, K::Banana}));
}

// One run of the ring test: bought fills the stock, and act runs once the activated table has
// settled. placed is the expected row from the first food point on, and ring the full expected
// order, including kinds that are off the table.
struct RingCase {
    std::string name;
    std::vector<K> bought;
    std::function<void(FoodTableTest&, FoodTable&)> act;
    std::vector<K> placed;
    std::vector<K> ring;
    std::vector<K> gone;  // unloaded kinds
};

class FoodTableRingTest : public FoodTableTest, public ::testing::WithParamInterface<RingCase> {};

// Two kinds more than the table has points for. The cases that only turn the ring expect this same
// order afterwards: a turn changes which kinds are shown, not their sequence.
const std::vector<K> FIVE{K::Apple, K::Banana, K::Cola, K::Pizza, K::Rice};

// In the case with a sixth kind, Steak enters the ring right behind Cola, the last kind shown, and
// not at the end. One turn then drops Apple and brings Steak in, so the row reads Banana, Cola,
// Steak, with Pizza and Rice still waiting behind it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FoodTableRingTest,
    ::testing::Values(RingCase{"NextBringsTheFourthKind",
                               FIVE,
                               [](FoodTableTest&, FoodTable& t) { t.Next(); },
                               {K::Banana, K::Cola, K::Pizza},
                               FIVE,
                               {K::Apple}},
                      RingCase{"NextWrapsAroundTheRing",
                               FIVE,
                               [](FoodTableTest& f, FoodTable& t) {
                                   // Each turn moves the row on by one kind, so it starts with
                                   // Banana, Cola, Pizza and finally Rice. The two points after
                                   // Rice are filled from the front of the ring with Apple and
                                   // Banana. Settle belongs inside the loop, because a turn asked
                                   // for during a slide is ignored.
                                   for (int i = 0; i < 4; ++i) {
                                       t.Next();
                                       f.Settle();
                                   }
                               },
                               {K::Rice, K::Apple, K::Banana},
                               FIVE,
                               {K::Cola, K::Pizza}},
                      RingCase{"PreviousBringsTheLastKind",
                               FIVE,
                               [](FoodTableTest&, FoodTable& t) { t.Previous(); },
                               {K::Rice, K::Apple, K::Banana},
                               FIVE,
                               {K::Cola}},
                      RingCase{"ASixthKindBoughtWhileThreeShowTurnsTheTableOnce",
                               FIVE,
                               [](FoodTableTest& f, FoodTable&) { f.adding->AddNewPurchasedFood(K::Steak); },
                               {K::Banana, K::Cola, K::Steak},
                               {K::Apple, K::Banana, K::Cola, K::Steak, K::Pizza, K::Rice},
                               {K::Apple}},
                      RingCase{"ANewKindWhileTwoShowIsPlacedAtOnce",
                               {K::Apple, K::Banana},
                               [](FoodTableTest& f, FoodTable&) { f.adding->AddNewPurchasedFood(K::Cola); },
                               {K::Apple, K::Banana, K::Cola},
                               {K::Apple, K::Banana, K::Cola},
                               {}},
                      RingCase{"AFurtherUnitOfAShownKindChangesNothing",
                               {K::Apple, K::Banana},
                               [](FoodTableTest& f, FoodTable&) { f.adding->AddNewPurchasedFood(K::Apple); },
                               {K::Apple, K::Banana},
                               {K::Apple, K::Banana},
                               {}},
                      RingCase{"TheLastBananaEatenLeavesAndTheRowClosesUp",
                               {K::Apple, K::Banana, K::Cola, K::Pizza},
                               [](FoodTableTest& f, FoodTable&) { f.food->UseUp(K::Banana); },
                               {K::Apple, K::Cola, K::Pizza},
                               {K::Apple, K::Cola, K::Pizza},
                               {K::Banana}},
                      RingCase{"TheArrowsDoNothingWhileASlidePlays",
                               FIVE,
                               [](FoodTableTest& f, FoodTable& t) {
                                   // Only one frame passes after the first Next, far less than the
                                   // 0.5 s slide, so the other two calls arrive while that turn is
                                   // still under way.
                                   t.Next();
                                   f.scene.Frame();
                                   t.Next();
                                   t.Previous();
                               },
                               {K::Banana, K::Cola, K::Pizza},
                               FIVE,
                               {K::Apple}}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return info.param.name; });

// Settles twice: once so that act meets a complete table, and once so that the loads and slides it
// causes are over before anything is compared.
TEST_P(FoodTableRingTest, TheTableShowsTheRingsKindsOnItsPoints) {
    const RingCase& c = GetParam();
    FoodTable& table = MakeTable(c.bought);
    table.Activate();
    Settle();
    c.act(*this, table);
    Settle();
    EXPECT_EQ(table.PlacedFoods(), c.placed);
    EXPECT_EQ(table.PurchasedFoodItems(), c.ring);
    for (std::size_t i = 0; i < c.placed.size(); ++i) {
        engine::GameObject* object = Object(c.placed[i]);
        ASSERT_NE(object, nullptr) << engine::EnumToString(c.placed[i]);
        // Expected x for index i is 20 + 0.5 * i, so the third food has to stand at 21. This also
        // shows that the row has closed up after a kind has left.
        EXPECT_NEAR(X(object), 20.0f + 0.5f * static_cast<float>(i), 1e-3f)
            << engine::EnumToString(c.placed[i]);
        // A food must have grown back to full size and not be left at the small scale used for
        // hiding.
        EXPECT_NEAR(object->GetTransform().LocalScale().x, 1.0f, 1e-3f);
    }
    for (K kind : c.gone) {
        EXPECT_EQ(Object(kind), nullptr) << engine::EnumToString(kind);
    }
    // Catches a food that is loaded but neither placed nor listed in gone.
    EXPECT_EQ(Live().size(), c.placed.size());
}

// Every food's count stands on a world-space canvas on its badge, so that the table shows it in the world.
TEST_F(FoodTableTest, EachFoodOnTheTableShowsItsCountInTheWorld) {
    FoodTable& table = MakeTable({K::Apple, K::Cola});
    table.Activate();
    Settle();
    for (K kind : {K::Apple, K::Cola}) {
        engine::GameObject* object = Object(kind);
        ASSERT_NE(object, nullptr) << engine::EnumToString(kind);
        auto* count = object->GetComponentInChildren<engine::ui::Text>(true);
        ASSERT_NE(count, nullptr) << engine::EnumToString(kind);
        EXPECT_EQ(count->GetText(), "2") << engine::EnumToString(kind);
        auto* canvas = count->GetComponentInParent<engine::ui::Canvas>(true);
        ASSERT_NE(canvas, nullptr) << engine::EnumToString(kind);
        EXPECT_EQ(canvas->RenderMode(), engine::ui::CanvasRenderMode::WorldSpace)
            << engine::EnumToString(kind);
    }
}

// Three reports are expected: true on activation, as 4 kinds are more than 3; false once Banana is
// used up and 3 are left; and false again on Deactivate. The last one is checked without a frame
// in between, so it has to be raised during the call itself.
TEST_F(FoodTableTest, TheArrowsShowWhileTheRingHoldsMoreThanTheTable) {
    FoodTable& table = MakeTable({K::Apple, K::Banana, K::Cola, K::Pizza});
    std::vector<bool> counts;
    table.FoodItemsCountChanged().Add([&](bool more) { counts.push_back(more); });
    table.Activate();
    Settle();
    food->UseUp(K::Banana);
    Settle();
    table.Deactivate();
    EXPECT_EQ(counts, (std::vector<bool>{true, false, false}));
}

// The table listens for purchases from its start on, so Banana joins the ring at once, but no
// object may be loaded before Activate.
TEST_F(FoodTableTest, APurchaseWhileInactiveOnlyJoinsTheRing) {
    FoodTable& table = MakeTable({K::Apple});
    adding->AddNewPurchasedFood(K::Banana);
    Settle();
    EXPECT_EQ(table.PurchasedFoodItems(), (std::vector<K>{K::Apple, K::Banana}));
    EXPECT_TRUE(table.PlacedFoods().empty());
    EXPECT_TRUE(Live().empty());
    table.Activate();
    Settle();
    EXPECT_EQ(table.PlacedFoods(), (std::vector<K>{K::Apple, K::Banana}));
}

TEST_F(FoodTableTest, ACloseDuringTheActivationLeavesNoFoodOnTheTable) {
    food->world = {K::Lollipop};
    FoodTable& table = MakeTable({K::Apple, K::Banana});
    table.Activate();
    // The first load is still running.
    ASSERT_TRUE(Live().empty());
    // No frame has run since Activate, so the close meets the first load while it is pending. The
    // Settle after it gives a load that was not stopped the time to show up and fail the test.
    table.Deactivate();
    Settle();
    EXPECT_TRUE(table.PlacedFoods().empty());
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(table.PurchasedFoodItems(), (std::vector<K>{K::Apple, K::Banana}));

    // A close in the middle of a turn: the incoming food does not arrive either.
    adding->stock[K::Cola] = 1;
    adding->stock[K::Pizza] = 1;
    table.Activate();
    Settle();
    // Turn and close follow each other without a frame, so the incoming food cannot have finished
    // loading.
    table.Next();
    table.Deactivate();
    Settle();
    EXPECT_TRUE(Live().empty());
}

// Calls Press and Release directly, which skips the pointer's hit test in Update. One table serves
// all the steps, so each has to wait until the animation before it is over, or its press would be
// refused.
TEST_F(FoodTableTest, ATapFeedsWhereverTheFoodIsAndALongDragAwayFromTheCatReturnsIt) {
    // Cola goes into the stock before the table is built, so that a food and a drink stand on it
    // together.
    adding->stock[K::Cola] = 1;
    FoodTable& table = MakeTable({K::Apple});
    table.Activate();
    Settle();
    auto* apple = Object(K::Apple)->GetComponent<FoodTableItem>();
    auto* cola = Object(K::Cola)->GetComponent<FoodTableItem>();
    ASSERT_NE(apple, nullptr);
    ASSERT_NE(cola, nullptr);
    EXPECT_TRUE(cola->IsDrink());

    // A long drag released over nothing: the model goes back and nothing is eaten.
    engine::Transform& model = *apple->Model();
    const engine::Vector3 start = model.Position();
    apple->Press({0.0f, 0.0f});
    // Update drags only while the mouse button is down, which it is not here, so the test moves
    // the model by hand.
    model.SetPosition(start + engine::Vector3(0.0f, 2.0f, 0.0f));
    // 0.4 s is 400 ms, above the 250 ms limit, so the release counts as the end of a drag.
    scene.Seconds(0.4f);
    apple->Release({0.0f, 0.0f});
    // The way back takes 0.5 s; 0.7 s also leaves the apple free for the next press.
    scene.Seconds(0.7f);
    EXPECT_TRUE(food->eaten.empty());
    EXPECT_NEAR((model.Position() - start).Magnitude(), 0.0f, 1e-3f);

    // Quick taps feed: a food flies to the mouth and grows back; a drink is held at the drink point first.
    apple->Press({0.0f, 0.0f});
    scene.Frame();
    apple->Release({0.0f, 0.0f});
    cola->Press({0.0f, 0.0f});
    // Pressed and released with no time passing, so the hold is 0 ms and counts as a tap.
    cola->Release({0.0f, 0.0f});
    ASSERT_EQ(food->eaten.size(), 2u);
    EXPECT_EQ(food->eaten[0], std::make_tuple(K::Apple, 0.5f, false));
    EXPECT_EQ(food->eaten[1], std::make_tuple(K::Cola, 3.1f, true));
    ASSERT_NE(scene.cat->DrinkPoint(), nullptr);
    // The drink changes parent during Release itself, so this holds before the next frame.
    EXPECT_EQ(cola->Model()->Parent(), scene.cat->DrinkPoint());
    // A press while the food is on its way is ignored.
    apple->Press({0.0f, 0.0f});
    EXPECT_FALSE(apple->IsPressed());
    // Cola needs the longest: 2.6 s held, 0.5 s of flight and 0.5 s of growing make 3.6 s, so both
    // foods are back after 4 s.
    scene.Seconds(4.0f);
    EXPECT_EQ(cola->Model()->Parent(), &cola->GetTransform());
    EXPECT_NEAR(model.LocalScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR((model.Position() - start).Magnitude(), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::FoodSystem
