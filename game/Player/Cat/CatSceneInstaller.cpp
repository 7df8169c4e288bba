/*
 * Gets the stage parts, hands them to the container as the scene environment, then runs the
 * installers of the cat, camera, input, customisation and connector features. The shaker source
 * takes its shaker from that environment when its factory runs. The stage's props, overlay camera
 * and light object go to an injector that is bound last and created eagerly.
 */
#include "game/Player/Cat/CatSceneInstaller.h"

#include <memory>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Monetisation/Customization/CustomizationItemInstaller.h"
#include "game/Player/CameraRelated/Services/CameraServicesInstaller.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/CatStateMachineInstaller.h"
#include "game/Player/Cat/PropsInteraction/RigidbodyConnectorInstaller.h"
#include "game/Player/Cat/Services/CatServicesInstaller.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/StandIns/CatStage.h"
#include "game/Player/Cat/StandIns/SceneShakerSource.h"
#include "game/Player/Cat/StandIns/StagePropsInjector.h"
#include "game/Player/InputRelated/InputStateServiceInstaller.h"
#include "game/Utils/CameraShake/Shaker.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {

void CatSceneInstaller::InstallBindings(engine::DiContainer& container) {
    // Comes before the stage, so the physics settings are in place when Build makes the floor and
    // the connector joint.
    CatStage::LoadPhysicsSettings();
    const CatStage::Parts stage = engine::Camera::Main() ? CatStage::Find() : CatStage::Build();
    // Bound as a finished instance, so the shaker factory below can resolve it whenever it runs.
    container.BindInstance(std::make_shared<Core::SceneEnvironment::SceneEnvironmentProvider>(
        stage.Camera, stage.RaycastCamera, stage.Light, stage.ConnectorJoint, stage.Shaker));
    container.BindInterfacesAndSelfTo<SceneShakerSource, ICameraShakerSource>().FromFactory(
        [](engine::DiContainer& c) {
            auto environment = c.Resolve<Core::SceneEnvironment::SceneEnvironmentProvider>();
            return std::make_shared<SceneShakerSource>(environment->GetShaker());
        });
    container.Install<CatStateMachineInstaller>();
    container.Install<CatServicesInstaller>();
    container.Install<CameraRelated::Services::CameraServicesInstaller>();
    container.Install<InputRelated::InputStateServiceInstaller>();
    container.Install<Customization::CustomizationItemInstaller>();
    container.Install<PropsInteraction::RigidbodyConnectorInstaller>();
    // The roots are captured by value because stage is a local that is gone once this method
    // returns, and the factory can run later. The list has three entries in every case: without a
    // light the last one is null, so the injector must cope with an empty root. NonLazy creates it
    // although nothing here asks for it.
    container.Bind<StagePropsInjector>()
        .FromFactory(
            [roots = std::vector<engine::Ref<engine::GameObject>>{stage.Props, stage.OverlayCamera,
                                                                  stage.Light ? &stage.Light->GetGameObject()
                                                                              : nullptr}](
                engine::DiContainer& c) { return std::make_shared<StagePropsInjector>(c, roots); })
        .AsSingle()
        .NonLazy();
}

ENGINE_REGISTER_INSTALLER(CatSceneInstaller, engine::InstallScope::Scene, 130);

}  // namespace game::Cat
