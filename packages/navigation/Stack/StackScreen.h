#pragma once

#include <memory>

#include "packages/navigation/Base/BaseScreen.h"

namespace engine {
class DiContainer;
}

namespace game::Navigation::Stack {

class StackNavigator;

// The base of every full-size screen of a stack navigator.
class StackScreen : public Base::BaseScreen {
    ENGINE_COMPONENT(StackScreen)

public:
    // The screen's own child container, set by the navigator at every push (also for a reused pooled
    // screen); a child of the container of the screen that was on top.
    std::shared_ptr<engine::DiContainer> context;

    // The navigator that holds the screen, set when it is pushed.
    StackNavigator* Navigator() const noexcept { return _navigator; }
    void SetNavigator(StackNavigator* navigator) noexcept { _navigator = navigator; }

private:
    StackNavigator* _navigator = nullptr;
};

}  // namespace game::Navigation::Stack
