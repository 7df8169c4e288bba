#include "game/Cat/CatComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/InjectorRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "game/CameraRelated/CameraComponents.h"
#include "game/Cat/BodyPart.h"
#include "game/Cat/Cat.h"
#include "game/Cat/CatAnimationEvents.h"
#include "game/Cat/CatAnimator.h"
#include "game/Cat/CatBehaviourComponents.h"
#include "game/Cat/CatStateMachine/ICatStateMachine.h"
#include "game/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/IPathService.h"

namespace game::Cat {

void RegisterCatComponents() {
    CameraRelated::RegisterCameraComponents();
    RegisterCatBehaviourComponents();
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAnimComponents();
    static const bool registered = [] {
        engine::InjectorRegistry::RegisterComponent<Cat>();
        engine::InjectorRegistry::RegisterComponent<CatAnimator>();
        engine::ComponentRegistry::Register<BodyPart>();
        engine::ComponentRegistry::Register<CatAnimationEvents>();
        CatAnimationEvents::RegisterEvents();
        return true;
    }();
    (void)registered;
}

}  // namespace game::Cat
