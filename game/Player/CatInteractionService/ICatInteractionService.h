#pragma once

#include <functional>
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/di/DiContainer.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace game::CatInteractionService {

// Runs the cat's scripted interactions.
class ICatInteractionService {
public:
    using Factory = std::function<std::shared_ptr<ICatAnimatedInteraction>(engine::DiContainer&)>;

    virtual ~ICatInteractionService() = default;

    // Raised at the start of every InteractAsync.
    virtual engine::Event<>& CatInteracted() = 0;

    // Runs a new T, made through the container, with `arguments` (may be null).
    template <class T>
    engine::Task<> InteractAsync(InteractionArguments arguments = nullptr) {
        return InteractAsync(
            [](engine::DiContainer& container) -> std::shared_ptr<ICatAnimatedInteraction> {
                return container.Instantiate<T>();
            },
            std::move(arguments));
    }
    virtual engine::Task<> InteractAsync(Factory make, InteractionArguments arguments) = 0;
    // Cancels every running interaction, the latest first; nothing when none runs.
    virtual void CancelInteraction() = 0;
};

}  // namespace game::CatInteractionService
