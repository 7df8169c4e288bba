#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Analytics {

// Binds AnalyticsService to its interface and itself.
class AnalyticsServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Analytics
