/*
 * Registers the cat's services as single instances, so that all users of the container share the
 * same state. Most are reachable through an interface as well as their own type, while
 * AnimationRandomizer is bound as itself alone. The bindings marked NonLazy are created without
 * waiting for a first request; the others appear when something needs them.
 */
#include "game/Player/Cat/Services/CatServicesInstaller.h"

#include "engine/di/DiContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Player/Cat/CatInputProcessor/CatInputProcessor.h"
#include "game/Player/Cat/CatTapProcessor/CatTapProcessor.h"
#include "game/Player/Cat/Services/AnimationRandomTransitionService.h"
#include "game/Player/Cat/Services/AnimationRandomizer.h"
#include "game/Player/Cat/Services/CatAnimationService.h"
#include "game/Player/Cat/Services/CatFellService.h"
#include "game/Player/Cat/Services/CatRagdollService.h"
#include "game/Player/Cat/Services/SpawnCatService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::Cat {

void CatServicesInstaller::InstallBindings(engine::DiContainer& container) {
    // Must not wait for a first request: the constructor subscribes to LocationLoadedSignal, and a
    // service created after that signal would miss it and load no cat. The camera interface
    // resolves to the same instance, so the camera follows the cat spawned here.
    container
        .BindInterfacesAndSelfTo<SpawnCatService, ISpawnCatService,
                                 CameraRelated::Services::ICameraCatSource>()
        .AsSingle()
        .NonLazy();
    container.BindInterfacesAndSelfTo<CatRagdollService, ICatRagdollService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<CatFellService, ICatFellService>().AsSingle().NonLazy();
    container.BindInterfacesAndSelfTo<CatAnimationService, ICatAnimationService>().AsSingle();
    container.BindInterfacesAndSelfTo<AnimationRandomTransitionService, IAnimationRandomTransitionService>()
        .AsSingle();
    container.Bind<AnimationRandomizer>().AsSingle();
    container.BindInterfacesAndSelfTo<CatTapProcessor, ICatTapProcessor>().AsSingle();
    container.BindInterfacesAndSelfTo<CatInputProcessor, ICatInputProcessor>().AsSingle();
}

}  // namespace game::Cat
