#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::InApp {

// Declares PurchaseReceiveSignal and FirstPurchaseSignal and binds InAppService.
class InAppServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::InApp
