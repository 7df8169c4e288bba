#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Uses.h"
#include "game/Hud/TutorialSystem/ITutorialService.h"

namespace game::TutorialSystem {

// A debug object's buttons: skip the whole tutorial, or mark the listed steps done.
class TutorialUtil final : public engine::Uses<ITutorialService>, public engine::Component {
    ENGINE_COMPONENT(TutorialUtil)

public:
    ENGINE_FIELDS(TutorialUtil);

    void SkipTutorial();
    void SkipTutorialsStep();

private:
    std::vector<TutorialStep> _tutorialSteps;
};

}  // namespace game::TutorialSystem
