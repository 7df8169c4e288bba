/*
 * Checks how interaction arguments carry events and how they are looked up. The first test fires
 * plain events at the trash container, cart and mattress arguments, before and after their
 * callbacks are set. The second builds a mixed argument list and reads it by index and type,
 * including the lookups that yield null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/CartInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/MattresInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TrashContainerInteractionArguments.h"

namespace game::CatInteractionService::Arguments {
namespace {

TEST(InteractionArgumentsTest, ForwardingArgumentsPassEventsOnlyOnceTheirCallbackIsSet) {
    engine::Event<> clicked;
    // Held by shared_ptr so that the test can destroy this argument later while the event lives
    // on.
    auto first = std::make_shared<TrashContainerInteractionArguments>(
        clicked, engine::Ref<engine::Transform>(), engine::Ref<engine::Transform>(), nullptr, nullptr,
        nullptr, nullptr);
    int firstClicks = 0;
    clicked();  // before the interaction set Argument: nothing
    first->Argument.Set([&] { ++firstClicks; });
    clicked();
    EXPECT_EQ(firstClicks, 1);

    // Every argument adds one more handler; the earlier one stays, also after its argument is gone.
    auto second = std::make_shared<TrashContainerInteractionArguments>(
        clicked, engine::Ref<engine::Transform>(), engine::Ref<engine::Transform>(), nullptr, nullptr,
        nullptr, nullptr);
    int secondClicks = 0;
    second->Argument.Set([&] { ++secondClicks; });
    // Both handlers run on this one event, so the first count goes from 1 to 2 and the second from
    // 0 to 1.
    clicked();
    EXPECT_EQ(firstClicks, 2);
    EXPECT_EQ(secondClicks, 1);
    // The handler on the event shares the callback slot, so the callback outlives the argument and
    // the next click still counts: 3 and 2.
    first.reset();
    clicked();
    EXPECT_EQ(firstClicks, 3);
    EXPECT_EQ(secondClicks, 2);

    engine::Event<int> cartFall;
    CartInteractionArguments cart(
        engine::Ref<engine::Transform>(), engine::Ref<engine::Transform>(), nullptr, nullptr, nullptr,
        [] { return true; }, cartFall, nullptr);
    std::vector<int> directions;
    // A fall before Set is dropped, not queued, so the list below holds -1 and no 1.
    cartFall(1);
    cart.CartFallAction.Set([&](int direction) { directions.push_back(direction); });
    cartFall(-1);
    EXPECT_EQ(directions, std::vector<int>{-1});
    EXPECT_TRUE(cart.ShouldChangeProperty());

    engine::Event<> rope;
    MattresInteractionArguments mattress(rope, engine::Ref<engine::Transform>(), nullptr, nullptr, nullptr);
    int ropeClicks = 0;
    mattress.RopeClicked.Set([&] { ++ropeClicks; });
    rope();
    EXPECT_EQ(ropeClicks, 1);
}

TEST(InteractionArgumentsTest, InteractionsFindTheirArgumentsByPosition) {
    int poisoned = 0;
    const InteractionArguments arguments =
        std::make_shared<const std::vector<std::shared_ptr<IInteractionArgument>>>(
            std::vector<std::shared_ptr<IInteractionArgument>>{
                std::make_shared<TransformInteractionArgument>(engine::Ref<engine::Transform>()),
                std::make_shared<ActionInteractionArgument>([&] { ++poisoned; })});
    EXPECT_NE(ArgumentAt<TransformInteractionArgument>(arguments, 0), nullptr);
    // A right index with the wrong type gives null instead of a bad cast, so callers can test the
    // result.
    EXPECT_EQ(ArgumentAt<ActionInteractionArgument>(arguments, 0), nullptr);
    ArgumentAt<ActionInteractionArgument>(arguments, 1)->Argument()();
    EXPECT_EQ(poisoned, 1);
    // The list has indexes 0 and 1, so 2 is past its end; a null list is likewise answered with
    // null.
    EXPECT_EQ(ArgumentAt<ActionInteractionArgument>(arguments, 2), nullptr);
    EXPECT_EQ(ArgumentAt<ActionInteractionArgument>(nullptr, 0), nullptr);
}

}  // namespace
}  // namespace game::CatInteractionService::Arguments
