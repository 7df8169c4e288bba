/*
 * Runs the food court template against the scene's cat, with fakes for the food stock and the food
 * service but the real item loader and table. The tests seat the cat by calling Interact and get
 * it up by raising the close command on the fake service, the one the zone subscribes to. In
 * between they play frames or seconds, because the zone's start, the placing of food and the
 * roll-back take time. What they compare is the state of cat, input, screen, table and camera.
 */
#include "game/World/CatInteractableObjectsBase/FoodCourtZone.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/Care/FoodSystem/FoodItemLoaderService.h"
#include "game/Care/FoodSystem/FoodTable.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using FoodSystem::FoodItemType;
using InputRelated::InputState;
using Testing::PlaceScene;

// A plain map that the tests fill directly. Removal answers false and leaves the stock as it is,
// and the added event is not raised even by AddNewPurchasedFood.
class NoFoodStock final : public FoodSystem::IFoodAddingService {
public:
    engine::Event<FoodItemType>& NewPurchasedFoodAdded() override { return added; }
    const FoodSystem::PurchasedFoodStock& PurchasedFood() const override { return stock; }
    void AddNewPurchasedFood(FoodItemType type) override { ++stock[type]; }
    bool RemoveAndTryDeletePurchaseFood(FoodItemType) override { return false; }
    FoodSystem::PurchasedFoodStock stock;
    engine::Event<FoodItemType> added;
};

// Serves for its opened command, which the tests raise by hand as the screen's opening or closing.
// The eating calls do nothing, and the count is 1 for each kind whatever the stock says.
class ScreenCommandFood final : public FoodSystem::IFoodService {
public:
    engine::Event<FoodItemType>& FoodRemoved() override { return removed; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return opened; }
    engine::Transform* EatFoodPoint() const override { return nullptr; }
    void SetEatFoodPoint(engine::Transform*) override {}
    void EatFood(FoodItemType, float, bool) override {}
    int GetFoodItemCount(FoodItemType) const override { return 1; }
    std::vector<FoodItemType> GetFindFoodsInWorld() const override { return {}; }
    void CancelEating() override {}
    engine::Event<FoodItemType> removed;
    engine::ReactiveCommand<bool> opened;
};

class FoodCourtTest : public ::testing::Test {
protected:
    FoodCourtTest() {
        // Filled before the container starts, so the two apples are in the stock from the outset.
        stock->stock[FoodItemType::Apple] = 2;
        _court->Bind<FoodSystem::IFoodAddingService>().FromInstance(stock);
        _court->Bind<FoodSystem::IFoodService>().FromInstance(food);
        _court
            ->BindInterfacesAndSelfTo<FoodSystem::FoodItemLoaderService, FoodSystem::IFoodItemLoaderService>()
            .AsSingle();
        _court->Start();
        engine::GameObject& object =
            UI::Testing::InstantiateInto(*_scene.gameplay.cat.assets.LoadTemplate("PF_FoodCourt"), *_court);
        object.GetTransform().SetPosition({5.0f, 0.0f, 1.2f});
        _zone = object.GetComponent<FoodCourtZone>();
        // Interact gives up without a cat, so the zone first gets frames in which StartAsync can
        // receive it and subscribe to the close command.
        _scene.Frames(3);
    }
    Cat::Cat& TheCat() { return *_scene.gameplay.cat.cat; }
    engine::Transform& Seat() { return *_zone->GetTransform().Find("CatSeat"); }

    engine::LogCapture _log;
    PlaceScene _scene;
    // A child of the scene's container that adds the food bindings to what the scene offers, so
    // _scene has to be declared above it.
    std::shared_ptr<engine::DiContainer> _court = _scene.container->CreateChild();
    std::shared_ptr<NoFoodStock> stock = std::make_shared<NoFoodStock>();
    std::shared_ptr<ScreenCommandFood> food = std::make_shared<ScreenCommandFood>();
    FoodCourtZone* _zone = nullptr;
};

TEST_F(FoodCourtTest, TheSeatedCatComesBackToItsXOnTheGroundWithInputScaleAndCamera) {
    engine::Camera* camera = engine::Camera::Main();
    // Without a main camera the zero is not used, as the comparison at the end is then skipped.
    const engine::Vector3 cameraBefore = camera ? camera->GetTransform().Position() : engine::Vector3::zero;
    // Dropped from the air.
    TheCat().GetTransform().SetPosition({5.3f, 1.2f, 0.1f});
    // The needs allow eating here, so the cat is not rolled back first and the zone saves (5.3,
    // 1.2, 0.1), the height included.
    _zone->Interact();
    _scene.Frames(3);
    ASSERT_TRUE(_zone->IsSeated());
    EXPECT_NE(dynamic_cast<UI::Root::Screens::FoodScreen*>(_scene.screens().Current()), nullptr);
    EXPECT_EQ(_scene.gameplay.input().CurrentInputState().Value(), InputState::BLOCK);
    EXPECT_NEAR((TheCat().GetTransform().Position() - Seat().Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(TheCat().GetTransform().LocalScale().x, FoodCourtZone::CAT_SCALE_COEFFICIENT, 1e-5f);
    auto* table = _zone->GetTransform().Find("Table")->GetGameObject().GetComponent<FoodSystem::FoodTable>();
    _scene.Seconds(0.5f);
    // Two apples in the stock put a single one on the table: a kind is laid out once, not once per
    // piece.
    EXPECT_EQ(table->PlacedFoods(), std::vector<FoodItemType>{FoodItemType::Apple});

    // The food screen closes.
    food->opened.Execute(false);
    _scene.Frames(2);
    EXPECT_FALSE(_zone->IsSeated());
    const engine::Vector3 position = TheCat().GetTransform().Position();
    EXPECT_NEAR(position.x, 5.3f, 1e-4f);
    EXPECT_NEAR(position.y, 0.0f, 1e-4f);
    // Then snapped onto the location's path (z 0 here).
    EXPECT_NEAR(position.z, 0.0f, 1e-4f);
    EXPECT_NEAR(TheCat().GetTransform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(_scene.gameplay.input().CurrentInputState().Value(), InputState::INPUT);
    EXPECT_TRUE(table->PlacedFoods().empty());
    // Zoom and return both have a duration of 0, so two frames after the close the camera must
    // already be back.
    if (camera) {
        EXPECT_NEAR((camera->GetTransform().Position() - cameraBefore).Magnitude(), 0.0f, 1e-3f);
    }
    // An open command, or a second close, changes nothing.
    food->opened.Execute(true);
    // The subscription ignores the true above, and for this second false Exit returns at once
    // because nobody is seated.
    food->opened.Execute(false);
    EXPECT_NEAR(TheCat().GetTransform().Position().x, 5.3f, 1e-4f);
}

TEST_F(FoodCourtTest, TheArrowsShowWhileTheRingHoldsMoreThanTheTableAndTurnIt) {
    // Together with the Apple from the constructor this makes four kinds, one more than the three
    // found on the table below.
    for (FoodItemType kind : {FoodItemType::Banana, FoodItemType::Cola, FoodItemType::Pizza}) {
        stock->stock[kind] = 1;
    }
    // The first zone goes before the second is made, so only one answers the close command, and
    // the new one starts with the larger stock.
    engine::Object::Destroy(&_zone->GetGameObject());
    _scene.Frame();
    engine::GameObject& object =
        UI::Testing::InstantiateInto(*_scene.gameplay.cat.assets.LoadTemplate("PF_FoodCourt"), *_court);
    _zone = object.GetComponent<FoodCourtZone>();
    _scene.Frames(3);
    engine::Transform& arrows = *_zone->GetTransform().Find("Arrows");
    auto* next = arrows.Find("Next")->GetGameObject().GetComponent<engine::ui::Button>();
    auto* table = _zone->GetTransform().Find("Table")->GetGameObject().GetComponent<FoodSystem::FoodTable>();
    EXPECT_FALSE(next->GetGameObject().ActiveSelf());

    _zone->Interact();
    _scene.Seconds(0.5f);
    ASSERT_TRUE(_zone->IsSeated());
    EXPECT_TRUE(next->GetGameObject().ActiveSelf());
    EXPECT_TRUE(arrows.Find("Previous")->GetGameObject().ActiveSelf());
    // One press is enough to take Apple off the table and leave the other three kinds there; the
    // comparison covers their order too.
    next->OnClick().Raise();
    _scene.Seconds(1.0f);
    EXPECT_EQ(table->PlacedFoods(),
              (std::vector<FoodItemType>{FoodItemType::Banana, FoodItemType::Cola, FoodItemType::Pizza}));

    // The arrows belong to a sitting: hidden before it, shown during it and hidden again one frame
    // after the close.
    food->opened.Execute(false);
    _scene.Frame();
    EXPECT_FALSE(next->GetGameObject().ActiveSelf());
}

TEST_F(FoodCourtTest, ACatWhoseNeedsRefuseEatingIsNotSeated) {
    _scene.activity->Refuse = true;
    TheCat().GetTransform().SetPosition({5.3f, 0.0f, 0.0f});
    _zone->Interact();
    // Even for a cat already at y 0 the roll-back tween takes its 0.2 s, so half a second covers
    // the whole refusal before the checks.
    _scene.Seconds(0.5f);
    EXPECT_FALSE(_zone->IsSeated());
    // The cast also gives null for an empty stack, so this holds with no screen at all as well as
    // with a different one.
    EXPECT_EQ(dynamic_cast<UI::Root::Screens::FoodScreen*>(_scene.screens().Current()), nullptr);
    EXPECT_EQ(_scene.gameplay.input().CurrentInputState().Value(), InputState::INPUT);
    EXPECT_NEAR(TheCat().GetTransform().LocalScale().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
