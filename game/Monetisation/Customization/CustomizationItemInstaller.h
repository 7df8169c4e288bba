#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Monetisation/Customization/CustomizationItemConfig.h"

namespace game::Customization {

// The catalogue (content/configs/CustomizationItemConfig.json, empty when it cannot be read) and the
// repository, customisation service and item loader, each an eager single instance bound to its
// interfaces and itself.
class CustomizationItemInstaller final : public engine::Installer {
public:
    CustomizationItemInstaller();
    explicit CustomizationItemInstaller(std::shared_ptr<CustomizationItemConfig> config);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<CustomizationItemConfig> _config;
};

}  // namespace game::Customization
