/*
 * Registers the camera components once per process: the work sits in a static local's initialiser,
 * which C++ runs on the first call only, even with several threads.
 */
#include "game/CameraRelated/CameraComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/InjectorRegistry.h"
#include "game/CameraRelated/CameraDamping.h"
#include "game/CameraRelated/LookAtCamera.h"
#include "game/CameraRelated/OverlayCamera.h"
#include "game/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace game::CameraRelated {

void RegisterCameraComponents() {
    static const bool registered = [] {
        engine::ComponentRegistry::Register<CameraDamping>();
        // Both of these take their dependencies through Construct, so they need an injector.
        engine::InjectorRegistry::RegisterComponent<OverlayCamera>();
        engine::InjectorRegistry::RegisterComponent<LookAtCamera>();
        return true;
    }();
    (void)registered;
}

}  // namespace game::CameraRelated
