#pragma once

#include "game/Player/InputRelated/InputData.h"

namespace game::InputRelated {

// Takes the presses, drags and releases that the input view does not give to a clickable.
class IPointerInputHandler {
public:
    virtual ~IPointerInputHandler() = default;
    virtual void HandleInput(const InputData& data) = 0;
};

}  // namespace game::InputRelated
