#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/World/InteractableObjectsBase/ObjectsRestoreData.h"

namespace game::ObjectsRestore {

// Binds the restore service with the ObjectsUpdateConfig asset (for it only).
class ObjectsRestoreServiceInstaller final : public engine::Installer {
public:
    ObjectsRestoreServiceInstaller();
    explicit ObjectsRestoreServiceInstaller(std::shared_ptr<ObjectsUpdateConfig> config);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<ObjectsUpdateConfig> _config;
};

}  // namespace game::ObjectsRestore
