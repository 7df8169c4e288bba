#pragma once

#include "engine/di/FixedString.h"

namespace engine {

// A dependency bound under an id: `using Inject = engine::Deps<engine::Id<StackNavigator, "Root">>;`.
// The constructor or Construct still takes `std::shared_ptr<StackNavigator>`.
template <class T, FixedString Name>
struct Id {
    using Type = T;
    static constexpr std::string_view ID = Name.View();
};

}  // namespace engine
