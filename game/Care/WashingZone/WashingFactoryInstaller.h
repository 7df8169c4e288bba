#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Care/WashingZone/BubbleConfig.h"

namespace game::WashingZone {

// Binds the bubble configuration (content/configs/BubbleConfig.json) and the soap factory.
class WashingFactoryInstaller final : public engine::Installer {
public:
    WashingFactoryInstaller();
    explicit WashingFactoryInstaller(std::shared_ptr<BubbleConfig> config);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<BubbleConfig> _config;
};

}  // namespace game::WashingZone
