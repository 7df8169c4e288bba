/*
 * Registers the connector service in the container as a single shared instance. Pointer input that
 * arrives through IPointerInputHandler therefore reaches the same object that users of
 * IRigidbodyConnectorService query and listen to.
 */
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Player/CameraRelated/Services/ICollectableObjectMovementService.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/IWindowStateService.h"

namespace game::Cat::PropsInteraction {

void RigidbodyConnectorInstaller::InstallBindings(engine::DiContainer& container) {
    // AsSingle matters because the service keeps the held body and the cat flag between calls: a
    // second instance would get a release without knowing of the press.
    container
        .BindInterfacesAndSelfTo<RigidbodyConnectorService, IRigidbodyConnectorService,
                                 InputRelated::IPointerInputHandler>()
        .AsSingle();
}

}  // namespace game::Cat::PropsInteraction
