#pragma once

#include "engine/di/Installer.h"

namespace game::LocalSource {

// Binds the folders (content/configs/LocalSourcePathConfig.json) and SourceProvider to its interface and
// its own class, both made eagerly.
class LocalSourceProviderInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::LocalSource
