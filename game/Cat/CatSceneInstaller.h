#pragma once

#include "engine/di/Installer.h"

namespace game::Cat {

// Everything the game scene needs for the cat, for the scene's container: the physics layers, the cat's
// state machine and services, and the stand-ins of what other features will bring (the path, the stage
// with camera, light and floor when the scene has no main camera, the camera shaker, the pointer relay
// in place of the scene input and the rigidbody connector).
class CatSceneInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Cat
