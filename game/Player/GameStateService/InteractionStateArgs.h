#pragma once

#include <functional>
#include <vector>

#include "game/Player/GameStateService/GameplayInteractionItems.h"
#include "game/Player/GameStateService/GameplayStateArgs.h"

namespace game::GameStateService {

// The arguments of an interaction: the items switched off on entry (and back on at exit, after
// ExitDelay seconds of scaled time) and those switched on on entry, in list order, with the actions run
// at the end of the entry and at exit.
class InteractionStateArgs final : public GameplayStateArgs {
public:
    using GameplayStateArgs::GameplayStateArgs;

    std::vector<GameplayInteractionItems> ItemsToDisable;
    std::vector<GameplayInteractionItems> ItemsToEnable;
    std::function<void()> OnEntryAction;
    std::function<void()> OnExitAction;
    float ExitDelay = 0;
};

}  // namespace game::GameStateService
