#pragma once

#include <memory>

#include "engine/di/Installer.h"
#include "game/Monetisation/ObjectiveRewardSystem/RewardRecords.h"

namespace game::ObjectiveRewardSystem {

// Binds the customisation items a draw may give (empty, logged, without the asset) and the reward
// service, eagerly, to its interface and itself.
class RewardServiceInstaller final : public engine::Installer {
public:
    RewardServiceInstaller();
    explicit RewardServiceInstaller(std::shared_ptr<CustomizationItemsSetConfig> items);
    void InstallBindings(engine::DiContainer& container) override;

private:
    std::shared_ptr<CustomizationItemsSetConfig> _items;
};

}  // namespace game::ObjectiveRewardSystem
