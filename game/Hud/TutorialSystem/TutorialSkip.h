#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Hud/TutorialSystem/ITutorialService.h"

namespace game::TutorialSystem {

// Where a skip of a tutorial could be asked for; no skip is offered, so the answer is always false.
class TutorialSkip final : public engine::Uses<ITutorialService> {
    ENGINE_TYPE_NAME(TutorialSkip)

public:
    engine::Task<bool> SkipRequest(TutorialStep stepToCheck, const std::string& tutorialName,
                                   const std::string& interPlacement);
};

}  // namespace game::TutorialSystem
