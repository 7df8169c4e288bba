#pragma once

#include "engine/di/Installer.h"

namespace game::InputRelated {

// Binds InputStateService, made when first asked for, to its interface and its class.
class InputStateServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::InputRelated
