#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Ads {

// Binds the advert services to their interfaces and their own classes.
class AdsServicesInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Ads
