#pragma once

#include <functional>

namespace engine {
class DiContainer;
}

namespace game::Navigation::Base {

// Binds a new screen's data into the screen's own child container before the screen is made.
using ContextDecorator = std::function<void(engine::DiContainer&)>;

}  // namespace game::Navigation::Base
