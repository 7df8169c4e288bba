/*
 * Drives a ClickableObject with a real InputStateService and counts the events it raises. One test
 * walks a table of input states and relation settings, the other clears the click handlers and
 * checks which counters still move.
 */
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Player/InputRelated/InputStateService.h"

namespace game::Cat::PropsInteraction {
namespace {

using InputRelated::InputState;

class ClickableObjectTest : public ::testing::Test {
protected:
    ClickableObjectTest() {
        // No container is involved, so the service is injected by hand before the first click asks
        // for it.
        engine::InjectWith(clickable, inputState);
        clickable.OnClick().Add([this] { ++clicks; });
        clickable.OnPointerDown().Add([this] { ++presses; });
        clickable.OnPointerUp().Add([this] { ++releases; });
    }

    // Declared first so that the runtime exists before the initializer below creates a game
    // object.
    engine::Runtime runtime;
    std::shared_ptr<InputRelated::InputStateService> inputState =
        std::make_shared<InputRelated::InputStateService>();
    ClickableObject& clickable = engine::GameObject::Create("Valve").AddComponent<ClickableObject>();
    int clicks = 0;
    int presses = 0;
    int releases = 0;
};

TEST_F(ClickableObjectTest, AClickCountsWhileInputWorksUnlessTheLastRelationCallIgnoresTheState) {
    struct Case {
        InputState state;
        // Empty means SetInputRelation is not called for the row.
        std::optional<bool> followsInputState;
        bool clicks;
    };
    // Rows share one object, so their order matters: row three makes it ignore the input state,
    // and row four must undo that for its blocked click to be refused.
    const Case cases[] = {
        {InputState::INPUT, std::nullopt, true}, {InputState::BLOCK, std::nullopt, false},
        {InputState::BLOCK, false, true},        {InputState::BLOCK, true, false},
        {InputState::INPUT, true, true},
    };
    for (const Case& c : cases) {
        clicks = 0;
        inputState->SetInputState(c.state);
        if (c.followsInputState) {
            clickable.SetInputRelation(*c.followsInputState);
        }
        clickable.PointerDown();
        clickable.PointerUp();
        clickable.Click();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << static_cast<int>(c.state);
    }
    // Presses and releases are not reset per row, so five rows give 5.
    EXPECT_EQ(presses, 5) << "presses and releases are raised in either state";
    EXPECT_EQ(releases, 5);
}

TEST_F(ClickableObjectTest, ClearingTheSubscriptionsDropsOnlyTheClickHandlers) {
    clickable.ClearAllSubscriptions();
    clickable.PointerDown();
    clickable.PointerUp();
    clickable.Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

}  // namespace
}  // namespace game::Cat::PropsInteraction
