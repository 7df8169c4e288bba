/*
 * Binds the rigidbody connector as a single shared object under its own class, the connector
 * interface and the pointer input handler interface.
 */
#include "game/Cat/PropsInteraction/RigidbodyConnectorInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/CameraRelated/Services/IOffsetCameraService.h"
#include "game/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Cat/PropsInteraction/RigidbodyConnectorService.h"
#include "game/Cat/Services/ISpawnCatService.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Customization/CustomizationService.h"
#include "game/GameLocations/IFireAlarmStateService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/IPathService.h"
#include "game/GameLocations/IWindowStateService.h"

namespace game::Cat::PropsInteraction {

void RigidbodyConnectorInstaller::InstallBindings(engine::DiContainer& container) {
    // One instance serves all three keys, so pointer input reaches the same connector that users
    // of the interface hold. There is no NonLazy here, so it is made when first resolved.
    container
        .BindInterfacesAndSelfTo<RigidbodyConnectorService, IRigidbodyConnectorService,
                                 InputRelated::IPointerInputHandler>()
        .AsSingle();
}

}  // namespace game::Cat::PropsInteraction
