#pragma once

#include "engine/di/Installer.h"

namespace game::WashingZone {

// Binds WashingRepository to its interfaces and itself, one instance made at once.
class WashingRepositoryInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::WashingZone
