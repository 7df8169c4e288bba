#pragma once

#include "engine/di/FixedString.h"

namespace engine {

// A dependency bound under an id: `engine::Uses<engine::Id<StackNavigator, "Root">>`, read with
// `Get<StackNavigator>()` (or `Get<engine::Id<StackNavigator, "Root">>()` when the type is listed twice).
template <class T, FixedString Name>
struct Id {
    using Type = T;
    static constexpr std::string_view ID = Name.View();
};

}  // namespace engine
