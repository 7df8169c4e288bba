/*
 * Checks the order in which the controller drives the food service over its life. A fake service
 * and a subscription to its open command write into one shared journal, so a cancel and a change
 * of the open state can be compared in sequence.
 */
#include "game/Screens/FoodScreenController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game::Screens {
namespace {

using FoodSystem::FoodItemType;

class JournalFood final : public FoodSystem::IFoodService {
public:
    engine::Event<FoodItemType>& FoodRemoved() override { return removed; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return opened; }
    engine::Transform* EatFoodPoint() const override { return nullptr; }
    void SetEatFoodPoint(engine::Transform*) override {}
    void EatFood(FoodItemType, float, bool) override {}
    int GetFoodItemCount(FoodItemType) const override { return 0; }
    std::vector<FoodItemType> GetFindFoodsInWorld() const override { return {}; }
    // Records just the cancel; the "opened" and "closed" entries come from the test's own
    // subscription.
    void CancelEating() override { journal.push_back("cancel"); }
    engine::Event<FoodItemType> removed;
    engine::ReactiveCommand<bool> opened;
    std::vector<std::string> journal;
};

TEST(FoodScreenControllerTest, TheScreenTellsItOpenedAndWhenItGoesStopsTheBiteAndTellsItClosed) {
    auto food = std::make_shared<JournalFood>();
    auto subscription = food->opened.AsObservable().Subscribe(
        [&](const bool& open) { food->journal.push_back(open ? "opened" : "closed"); });
    auto controller = engine::MakeWith<FoodScreenController>(food);
    controller->Initialize();
    controller->LateDispose();
    // The repeat must add nothing: the first call cleared the opened flag, so this one returns
    // early.
    controller->LateDispose();
    EXPECT_EQ(food->journal, (std::vector<std::string>{"opened", "cancel", "closed"}));
    subscription->Dispose();
}

}  // namespace
}  // namespace game::Screens
