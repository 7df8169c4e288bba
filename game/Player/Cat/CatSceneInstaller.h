#pragma once

#include "engine/di/Installer.h"

namespace game::Cat {

// Everything the game scene needs for the cat, for the scene's container: the physics layers, the cat's
// state machine and services, the camera services, the input state and the rigidbody connector, and the
// stand-ins of what other features will bring (the path, the customisation store, and the stage with
// cameras, light, floor, connector joint, scene input and props when the scene has no main camera; the
// scene environment is the stage's).
class CatSceneInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Cat
