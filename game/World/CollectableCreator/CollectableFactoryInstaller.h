#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/World/CollectableCreator/FactoryConfig.h"

namespace game::CollectableCreator {

// Binds the two factory configurations (empty, logged, when an asset is missing).
class FactoryConfigsInstaller final : public engine::Installer {
public:
    FactoryConfigsInstaller();
    FactoryConfigsInstaller(std::shared_ptr<StatableFactoryConfig> statable,
                            std::shared_ptr<CollectableFactoryConfig> collectable);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<StatableFactoryConfig> _statable;
    std::shared_ptr<CollectableFactoryConfig> _collectable;
};

// Binds the two factories and the item creator, eagerly, to their interfaces and themselves.
class CollectableFactoryInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::CollectableCreator
