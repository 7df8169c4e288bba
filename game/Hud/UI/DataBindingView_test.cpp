/*
 * Checks when a DataBindingView polls its binders, using a view that records each shown value, so
 * a missed or repeated update shows up in the list.
 */
#include "game/Hud/UI/DataBindingView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace game::UI {
namespace {

using ::testing::ElementsAre;

class CounterView final : public DataBindingView {
    ENGINE_COMPONENT(CounterView)
public:
    void Bind(const int* value) {
        // The getter keeps the pointer, so the int must outlive the view's polling.
        BindData<int>([value] { return *value; },
                      [this](int shown) {
                          // The parameter hides the member of the same name, so the list is
                          // reached through this.
                          this->shown.push_back(shown);
                          return shown;
                      },
                      [](const int& previous, const int& current) { return previous != current; });
    }
    std::vector<int> shown;
};

TEST(DataBindingViewTest, PollsWhileRunningAndResumesWhenEnabledAgain) {
    engine::Runtime runtime;
    auto frame = [&runtime] { runtime.Frame(1.0f / 60.0f); };
    int value = 1;
    auto& view = engine::GameObject::Create("View").AddComponent<CounterView>();
    view.PauseBindings();
    view.Bind(&value);  // bound while paused: shown once all the same
    EXPECT_THAT(view.shown, ElementsAre(1));
    value = 2;
    frame();
    EXPECT_THAT(view.shown, ElementsAre(1));

    // Disabling and enabling the component ends the pause.
    view.SetEnabled(false);
    view.SetEnabled(true);
    frame();
    EXPECT_THAT(view.shown, ElementsAre(1, 2));

    // The change to 3 is made while paused and is not lost: the first poll after resuming still
    // finds it different from the shown 2.
    view.PauseBindings();
    value = 3;
    frame();
    view.ResumeBindings();
    frame();
    EXPECT_THAT(view.shown, ElementsAre(1, 2, 3));
}

}  // namespace
}  // namespace game::UI
