/*
 * Calls the pointer handlers directly and steps the runtime by hand, counting the owner's
 * callbacks and reading the object's scale. The fixture runs one frame before each test, so Start
 * has already recorded the scale and subscribed to updates.
 */
#include "game/Hud/UI/Components/HoldableButton/HoldableButton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"

namespace game::UI::Components {
namespace {

class HoldableButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& object = engine::GameObject::Create("Hold");
        // A base other than 1 shows that the shrink is relative: 2 x 0.8 = 1.6.
        object.GetTransform().SetLocalScale({2, 2, 2});
        _button = &object.AddComponent<HoldableButton>();
        _button->onClick = [this] { ++_clicks; };
        _button->onRelease = [this] { ++_releases; };
        _runtime.Frame(1.0f / 60.0f);  // starts
    }
    float Scale() const { return _button->GetTransform().LocalScale().x; }

    engine::Runtime _runtime;
    HoldableButton* _button = nullptr;
    engine::ui::PointerEventData _pointer;
    int _clicks = 0;
    int _releases = 0;
};

TEST_F(HoldableButtonTest, HoldingRepeatsThePressEveryFrame) {
    _button->OnPointerDown(_pointer);
    EXPECT_EQ(_clicks, 1);
    // Twelve frames last 0.2 s, longer than the 0.15 s scale tween, so the scale has settled when
    // it is checked.
    for (int i = 0; i < 12; ++i) {
        _runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(_clicks, 13) << "n frames held: n + 1 presses";
    _runtime.Frame(0.0f);
    EXPECT_EQ(_clicks, 13) << "a frame without time adds none";
    EXPECT_FLOAT_EQ(Scale(), 1.6f) << "shrunk to 0.8 of its start scale";

    _button->OnPointerUp(_pointer);
    EXPECT_EQ(_releases, 1);
    for (int i = 0; i < 12; ++i) {
        _runtime.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(_clicks, 13);
    EXPECT_EQ(_releases, 1);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

// Both callbacks are optional, so press, hold and release must work with empty functions.
TEST_F(HoldableButtonTest, WorksWithoutOwnerActions) {
    _button->onClick = nullptr;
    _button->onRelease = nullptr;
    _button->OnPointerDown(_pointer);
    _runtime.Frame(1.0f / 60.0f);
    _button->OnPointerUp(_pointer);
    EXPECT_FALSE(_button->IsPointerDown());
}

}  // namespace
}  // namespace game::UI::Components
