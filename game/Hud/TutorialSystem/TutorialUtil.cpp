/*
 * Forwards two parameterless actions to the tutorial service; the step list comes in through the
 * component's fields, so the object's data decides which steps SkipTutorialsStep passes on.
 */
#include "game/Hud/TutorialSystem/TutorialUtil.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"

namespace game::TutorialSystem {

void TutorialUtil::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_tutorialSteps));
}

void TutorialUtil::SkipTutorial() {
    Get<ITutorialService>()->SkipTutorial();
}

void TutorialUtil::SkipTutorialsStep() {
    Get<ITutorialService>()->SkipTutorialStep(_tutorialSteps);
}

}  // namespace game::TutorialSystem

ENGINE_REGISTER_COMPONENT(game::TutorialSystem::TutorialUtil);
