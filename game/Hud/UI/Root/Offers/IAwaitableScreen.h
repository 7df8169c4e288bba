#pragma once

#include "engine/async/Task.h"

namespace game::UI::Root::Offers {

// A modal whose answer can be awaited (for example true when an offer was bought, false when closed).
class IAwaitableScreen {
public:
    virtual ~IAwaitableScreen() = default;
    virtual engine::Task<bool> GetAwaiter() = 0;
};

}  // namespace game::UI::Root::Offers
