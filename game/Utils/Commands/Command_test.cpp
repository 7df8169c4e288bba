/*
 * Checks how commands are made through the container, using a command that stores the dependencies
 * it received. The fixture binds one clock and one condition, and pointer comparisons then show
 * whether a command got exactly those objects or an extra argument instead.
 */
#include "game/Utils/Commands/Command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"

namespace game::Utils::Commands {
namespace {

struct Clock {
    int Now = 42;
};
struct Condition {
    std::string Name;
};

class CheckLevel final : public engine::Uses<Clock, Condition>, public Command {
public:
    // Dependencies are fetched while the members are initialized, so they must already be
    // available when construction begins.
    CheckLevel() : ClockGiven(Get<Clock>()), ConditionGiven(Get<Condition>()) {}
    engine::Task<> Execute() override {
        ++Runs;
        return engine::Task<>::Completed();
    }
    std::shared_ptr<Clock> ClockGiven;
    std::shared_ptr<Condition> ConditionGiven;
    int Runs = 0;
};

class CommandTest : public ::testing::Test {
protected:
    CommandTest() {
        container.BindInstance(clock);
        container.BindInstance(bound);
    }
    engine::DiContainer container;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Condition> bound = std::make_shared<Condition>(Condition{"bound"});
};

TEST_F(CommandTest, CreateMakesANewUnboundCommandFromTheContainer) {
    auto first = Command::Create<CheckLevel>(container);
    auto second = Command::Create<CheckLevel>(container);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->ClockGiven, clock);
    EXPECT_EQ(first->ConditionGiven, bound);
    // Making a command leaves the container without a binding for its type, so resolving it yields
    // null.
    EXPECT_EQ(container.TryResolve<CheckLevel>(), nullptr);
    first->Execute().Forget();
    EXPECT_EQ(first->Runs, 1);
}

TEST_F(CommandTest, ExtraArgumentsReplaceTheBindingsOfTheirType) {
    auto extra = std::make_shared<Condition>(Condition{"mood below 0.2"});
    auto command = Command::Create<CheckLevel>(container, extra);
    EXPECT_EQ(command->ClockGiven, clock);
    // The extra object wins for its own type only; the clock above still comes from the binding.
    EXPECT_EQ(command->ConditionGiven, extra);
}

}  // namespace
}  // namespace game::Utils::Commands
