#pragma once

#include "engine/di/Installer.h"

namespace game::Core::Services::Audio {

// Binds the clip table (content/configs/AudioClipsConfig.json) and AudioService, one instance, to its
// interfaces and its own class.
class AudioServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Core::Services::Audio
