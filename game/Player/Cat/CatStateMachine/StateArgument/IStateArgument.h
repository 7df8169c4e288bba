#pragma once

namespace game::Cat {

// Marker of the values handed to a state before it is entered.
class IStateArgument {
public:
    virtual ~IStateArgument() = default;
};

}  // namespace game::Cat
