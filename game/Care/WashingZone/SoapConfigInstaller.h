#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Care/WashingZone/SoapConfig.h"

namespace game::WashingZone {

// Binds the soap catalogue (content/configs/SoapConfig.json; empty when it cannot be read).
class SoapConfigInstaller final : public engine::Installer {
public:
    SoapConfigInstaller();
    explicit SoapConfigInstaller(std::shared_ptr<SoapConfig> config);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<SoapConfig> _config;
};

}  // namespace game::WashingZone
