/*
 * Answers a skip request with an already completed false; the step and both strings are ignored.
 */
#include "game/Hud/TutorialSystem/TutorialSkip.h"

namespace game::TutorialSystem {

engine::Task<bool> TutorialSkip::SkipRequest(TutorialStep, const std::string&, const std::string&) {
    return engine::Task<bool>::FromResult(false);
}

}  // namespace game::TutorialSystem
