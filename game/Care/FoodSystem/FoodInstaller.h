#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Care/FoodSystem/FoodItemConfig.h"

namespace game::FoodSystem {

// Binds the food catalogue (empty, logged, without the asset) and the saved stock.
class FoodInstaller final : public engine::Installer {
public:
    FoodInstaller();
    explicit FoodInstaller(std::shared_ptr<FoodItemConfig> config);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<FoodItemConfig> _config;
};

// Binds the catalogue's repository, eating and buying.
class FoodServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::FoodSystem
