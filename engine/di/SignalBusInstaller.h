#pragma once

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/SignalBus.h"

namespace engine {

// Binds the container's SignalBus (one instance), so that the container's DeclareSignal and every
// `engine::Uses<engine::SignalBus>` reach it. Child containers use their parent's.
class SignalBusInstaller final : public Installer {
public:
    void InstallBindings(DiContainer& container) override { container.Bind<SignalBus>().AsSingle(); }
};

}  // namespace engine
