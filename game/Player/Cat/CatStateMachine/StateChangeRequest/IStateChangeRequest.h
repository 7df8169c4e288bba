#pragma once

namespace game::Cat {

// Marker of the values that ask the cat to change its state; the current state decides.
class IStateChangeRequest {
public:
    virtual ~IStateChangeRequest() = default;
};

}  // namespace game::Cat
