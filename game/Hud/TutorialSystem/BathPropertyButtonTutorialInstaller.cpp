/*
 * Decides at install time whether the bath button's tutorial step takes part in the scene. Three
 * checks come first, for the service, the step's completion and the scene references, and any of
 * them ends the method before the first Bind, so the container gets either the whole set or
 * nothing.
 */
#include "game/Hud/TutorialSystem/BathPropertyButtonTutorialInstaller.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "game/Hud/TutorialSystem/BathPropertyButtonTutorialStepExecutor.h"

namespace game::TutorialSystem {

void BathPropertyButtonTutorialInstaller::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_tutorialPointerImage), engine::Required);
    v(ENGINE_FIELD(_tutorialBackground), engine::Required);
}

void BathPropertyButtonTutorialInstaller::InstallBindings(engine::DiContainer& container) {
    // The tutorial service lives above the scene (asking the scene's own container would start it).
    engine::DiContainer* parent = container.GetParent();
    // A container without a parent is treated like one whose parent lacks the service: both give
    // null and end in the warning below.
    const auto tutorial = parent ? parent->TryResolve<ITutorialService>() : nullptr;
    if (!tutorial) {
        engine::Log::Warning(
            "BathPropertyButtonTutorialInstaller: no tutorial service, the step is not shown");
        return;
    }
    // Checked before the references, so a finished step returns silently even if they are unset.
    if (tutorial->IsStepCompleted(BathPropertyButtonTutorialStepExecutor::STEP)) {
        return;
    }
    if (!_tutorialPointerImage.Get() || !_tutorialBackground.Get()) {
        engine::Log::Warning("BathPropertyButtonTutorialInstaller: the pointer or the background is missing");
        return;
    }
    container.Bind<engine::ui::Image>().FromInstance(_tutorialPointerImage).WithId(TUTORIAL_POINTER_ID);
    // Starts as a fresh target object, shared by whoever resolves this id.
    container.Bind<TutorialButtonTarget>()
        .FromInstance(std::make_shared<TutorialButtonTarget>())
        .WithId(BATH_PROPERTY_BUTTON_ID);
    container.Bind<engine::GameObject>().FromInstance(_tutorialBackground).WithId(TUTORIAL_BACKGROUND_ID);
    // NonLazy creates the executor without anyone resolving it; its registration follows the three
    // bindings above.
    container.Bind<BathPropertyButtonTutorialStepExecutor>().AsSingle().NonLazy();
}

}  // namespace game::TutorialSystem

ENGINE_REGISTER_COMPONENT(game::TutorialSystem::BathPropertyButtonTutorialInstaller);
