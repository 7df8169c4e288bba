#pragma once

#include "engine/di/Installer.h"

namespace game::Utils::ObjectPool {

// Binds PoolsService, one instance, to its interface and its own class.
class PoolServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Utils::ObjectPool
