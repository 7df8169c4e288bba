#pragma once

#include "engine/di/Installer.h"

namespace game::Cat::PropsInteraction {

// Binds RigidbodyConnectorService, made at start, to its interfaces and its class.
class RigidbodyConnectorInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Cat::PropsInteraction
