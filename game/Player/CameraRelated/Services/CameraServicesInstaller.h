#pragma once

#include "engine/di/Installer.h"

namespace game::CameraRelated::Services {

// Binds the game scene's camera services, each as one single instance to its interfaces and its own
// class: the camera state, the overlay renderer, the zoom camera, the fly-to of collectables, the
// ragdoll follow, the scroller (ticked) and the offset camera (late ticked).
// What they expect: ILocationService, ISpawnCatService, and in the scene a SceneEnvironmentProvider (main
// camera tagged "MainCamera" carrying CameraDamping, raycast camera) and an OverlayCamera component naming
// the overlay camera; optional: IFireAlarmStateService.
class CameraServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::CameraRelated::Services
