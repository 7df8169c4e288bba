#pragma once

#include <stdexcept>
#include <string>

namespace game::Utils::UI {

// A template lacks the component a caller asked for.
class MissingComponentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace game::Utils::UI
