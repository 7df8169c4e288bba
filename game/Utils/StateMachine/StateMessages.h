#pragma once

#include <string>
#include <string_view>

namespace game::Utils::StateMachine {

// "State '<name>' not found."
inline std::string StateNotFoundMessage(std::string_view stateName) {
    return "State '" + std::string(stateName) + "' not found.";
}

// "State '<name>' already exists."
inline std::string StateExistsMessage(std::string_view stateName) {
    return "State '" + std::string(stateName) + "' already exists.";
}

}  // namespace game::Utils::StateMachine
