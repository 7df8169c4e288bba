/*
 * Binds the camera services, one shared instance of each, reachable both by its own type and by
 * its interface. Components and other services in the container therefore work on the same camera
 * state, overlay list and follow target.
 */
#include "game/Player/CameraRelated/Services/CameraServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/CameraFollowRagdollService.h"
#include "game/Player/CameraRelated/Services/CameraStateService.h"
#include "game/Player/CameraRelated/Services/CollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/OffsetCameraService.h"
#include "game/Player/CameraRelated/Services/OverlayRendererService.h"
#include "game/Player/CameraRelated/Services/ZoomCameraService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

void CameraServicesInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CameraStateService, ICameraStateService>().AsSingle();
    // OverlayCamera components register here at start; without this binding they log an error and
    // do nothing.
    container.BindInterfacesAndSelfTo<OverlayRendererService, IOverlayRendererService>().AsSingle();
    container.BindInterfacesAndSelfTo<ZoomCameraService, IZoomCameraService>().AsSingle();
    container.BindInterfacesAndSelfTo<CollectableObjectMovementService, ICollectableObjectMovementService>()
        .AsSingle();
    // Uses the camera state service bound above. It also needs ILocationService and
    // ICameraCatSource, which this installer does not bind, so the container has to get them
    // elsewhere.
    container.BindInterfacesAndSelfTo<CameraFollowRagdollService, ICameraFollowRagdollService>().AsSingle();
    container.BindInterfacesAndSelfTo<GameCameraScrollerService, IGameCameraScrollerService>().AsSingle();
    container.BindInterfacesAndSelfTo<OffsetCameraService, IOffsetCameraService>().AsSingle();
}

}  // namespace game::CameraRelated::Services
