#pragma once

#include <vector>

#include "game/Hud/TutorialSystem/TutorialStep.h"

namespace game::TutorialSystem {

// The tutorial's progress: which steps are done (saved), the remote skip, and the report of a step done.
class ITutorialService {
public:
    virtual ~ITutorialService() = default;

    // The remote switch "unforcedTutorial".
    virtual bool UnforcedTutorial() const = 0;
    // Reads the saved steps and the tutorial's remote values; the last step of start-up.
    virtual void Bootstrap() = 0;
    // While the tutorial is skipped, asking marks the step done first.
    virtual bool IsStepCompleted(TutorialStep step) = 0;
    // Marks the step done; the first time (and only then) it is reported to analytics unless `silent`,
    // and announced with TutorialStepCompleted.
    virtual void SetStepCompleted(TutorialStep step, bool silent) = 0;
    // Skips every step for the rest of the run.
    virtual void SkipTutorial() = 0;
    // Marks the steps done without report or announcement.
    virtual void SkipTutorialStep(TutorialStep step) = 0;
    virtual void SkipTutorialStep(const std::vector<TutorialStep>& steps) = 0;
};

}  // namespace game::TutorialSystem
