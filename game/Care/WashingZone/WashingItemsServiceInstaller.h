#pragma once

#include "engine/di/Installer.h"

namespace game::WashingZone {

// Binds WashingItemsService to its interfaces and itself, one instance made at once, and the price
// panels' data provider.
class WashingItemsServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::WashingZone
