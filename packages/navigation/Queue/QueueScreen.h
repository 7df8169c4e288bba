#pragma once

#include "packages/navigation/Base/BaseScreen.h"

namespace game::Navigation::Queue {

class QueueNavigator;

// The base of every modal of a queue navigator; a modal closes itself with Navigator()->Dequeue().
class QueueScreen : public Base::BaseScreen {
    ENGINE_COMPONENT(QueueScreen)

public:
    // The navigator that holds the modal, set when it is enqueued.
    QueueNavigator* Navigator() const noexcept { return _navigator; }
    void SetNavigator(QueueNavigator* navigator) noexcept { _navigator = navigator; }

private:
    QueueNavigator* _navigator = nullptr;
};

}  // namespace game::Navigation::Queue
