#pragma once

#include "engine/core/TypeName.h"
#include "game/Hud/TutorialSystem/TutorialStep.h"

namespace game::TutorialSystem {

// A tutorial step was completed for the first time (not sent while the tutorial is skipped).
struct TutorialStepCompleted {
    ENGINE_TYPE_NAME(TutorialStepCompleted)
    TutorialStep step = TutorialStep::BathPropertyOpenLocation;
};

}  // namespace game::TutorialSystem
