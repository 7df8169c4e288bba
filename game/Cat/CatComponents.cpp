/*
 * Gathers every registration that a scene with the cat needs into one call. It first runs the
 * registration functions of the camera, behaviour, physics, render and animation modules, then
 * adds the cat's own components once. Call it before loading templates that name these types.
 */
#include "game/Cat/CatComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/CameraRelated/CameraComponents.h"
#include "game/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Cat/BodyPart.h"
#include "game/Cat/Cat.h"
#include "game/Cat/CatAnimationEvents.h"
#include "game/Cat/CatAnimator.h"
#include "game/Cat/CatBehaviourComponents.h"
#include "game/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Cat/PropsInteraction/ClickableObject.h"
#include "game/Cat/PropsInteraction/FreezeRotationObject.h"
#include "game/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Cat/PropsInteraction/PickLocker.h"
#include "game/Cat/PropsInteraction/StandIns/CustomizableItem.h"
#include "game/Cat/PropsInteraction/StandIns/InteractableFinder.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/Cat/StandIns/ClickColorToggle.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/IPathService.h"
#include "game/InputRelated/IInputStateService.h"
#include "game/InputRelated/InputView.h"
#include "game/UI/UIRaycaster/GlobalUIRaycaster.h"

namespace game::Cat {

void RegisterCatComponents() {
    // These five calls are repeated whenever this function is called, so each must tolerate being
    // run again.
    CameraRelated::RegisterCameraComponents();
    RegisterCatBehaviourComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAnimComponents();
    // The static's initialiser runs on the first call only and serves as the guard; the value true
    // has no other use.
    static const bool registered = [] {
        engine::InjectorRegistry::RegisterComponent<Cat>();
        // CatAnimator declares its services in an Inject list, so it goes through the injector
        // registry, which deals with components that need Construct called.
        engine::InjectorRegistry::RegisterComponent<CatAnimator>();
        engine::ComponentRegistry::Register<BodyPart>();
        engine::ComponentRegistry::Register<CatAnimationEvents>();
        // Registering the component does not connect its event names, so this separate call is
        // needed for animation events to reach the handlers.
        CatAnimationEvents::RegisterEvents();
        engine::InjectorRegistry::RegisterComponent<PropsInteraction::ClickableObject>();
        engine::ComponentRegistry::Register<PropsInteraction::PickLocker>();
        engine::ComponentRegistry::Register<PropsInteraction::FreezeRotationObject>();
        engine::ComponentRegistry::Register<PropsInteraction::InteractableFinder>();
        engine::ComponentRegistry::Register<PropsInteraction::CustomizableItem>();
        engine::InjectorRegistry::RegisterComponent<InputRelated::InputView>();
        engine::ComponentRegistry::Register<ClickColorToggle>();
        return true;
    }();
    (void)registered;
}

}  // namespace game::Cat
