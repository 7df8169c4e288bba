#pragma once

#include "engine/di/Installer.h"

namespace game::OffersSystem {

// Binds the offer-presenting, shop and subscription services.
class OffersSystemInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::OffersSystem
