/*
 * Prepares the scene for the cat and then fills its container. Component registration, physics
 * settings and the search for a shaker come first, because the shaker binding captures what was
 * found; the installers for path, state machine, services, camera and interest zones follow, and
 * the pointer relay comes last.
 */
#include "game/Cat/CatSceneInstaller.h"

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/render/Camera.h"
#include "game/CameraRelated/Services/CameraServicesInstaller.h"
#include "game/Cat/CatComponents.h"
#include "game/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Cat/CatStateMachine/CatStateMachineInstaller.h"
#include "game/Cat/Services/CatServicesInstaller.h"
#include "game/Cat/Services/ISpawnCatService.h"
#include "game/Cat/StandIns/CatPointerRelay.h"
#include "game/Cat/StandIns/CatStage.h"
#include "game/Cat/StandIns/SceneShakerSource.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/GameLocations/IPathService.h"
#include "game/GameLocations/PathServiceInstaller.h"
#include "game/InterestZones/InterestZoneServicesInstaller.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Cat {

void CatSceneInstaller::InstallBindings(engine::DiContainer& container) {
    RegisterCatComponents();
    CatStage::LoadPhysicsSettings();
    Utils::CameraShake::Shaker* shaker = nullptr;
    if (engine::Camera* camera = engine::Camera::Main()) {
        shaker = camera->GetComponent<Utils::CameraShake::Shaker>();
    } else {
        // Without a main camera the stage supplies the shaker. With one, no stage is built, and
        // the shaker stays null if that camera carries no Shaker component.
        shaker = CatStage::Build().Shaker;
    }
    // The scene environment's shaker once the scene has one, else the shaker found or built here.
    container.BindInterfacesAndSelfTo<SceneShakerSource, ICameraShakerSource>().FromFactory(
        [shaker = engine::Ref<Utils::CameraShake::Shaker>(shaker)](engine::DiContainer& c) {
            // Looked up when the factory runs, not when the bindings are installed, so the
            // environment may be bound after this installer.
            auto environment = c.TryResolve<Core::SceneEnvironment::SceneEnvironmentProvider>();
            Utils::CameraShake::Shaker* own = environment ? environment->GetShaker() : nullptr;
            return std::make_shared<SceneShakerSource>(own ? own : shaker.Get());
        });
    container.Install<GameLocations::PathServiceInstaller>();
    container.Install<CatStateMachineInstaller>();
    container.Install<CatServicesInstaller>();
    container.Install<CameraRelated::Services::CameraServicesInstaller>();
    container.Install<InterestZones::InterestZoneServicesInstaller>();
    // The relay acts by itself on ticks and fixed steps, so it is created without waiting for
    // someone to ask for it.
    container.Bind<CatPointerRelay>().AsSingle().NonLazy();
}

}  // namespace game::Cat
