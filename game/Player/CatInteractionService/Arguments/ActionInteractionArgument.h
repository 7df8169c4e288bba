/*
 * Lets a parameterless callback travel in an interaction's argument list. The callback is moved in
 * and handed out by const reference, so a caller that outlives the argument needs its own copy.
 */
#pragma once

#include <functional>
#include <utility>

#include "game/Player/CatInteractionService/IInteractionArgument.h"

namespace game::CatInteractionService::Arguments {

// A callback into the place.
class ActionInteractionArgument final : public IInteractionArgument {
public:
    explicit ActionInteractionArgument(std::function<void()> argument) : _argument(std::move(argument)) {}
    const std::function<void()>& Argument() const noexcept { return _argument; }

private:
    std::function<void()> _argument;
};

}  // namespace game::CatInteractionService::Arguments
