#pragma once

namespace engine {

class DiContainer;

// A set of bindings. An installer may install other installers, in order:
//
//     void ServicesInstaller::InstallBindings(engine::DiContainer& container) {
//         container.Install<engine::SignalBusInstaller>();
//         container.Install<AssetsServiceInstaller>();
//         container.BindInterfacesAndSelfTo<TimersService, ITimersService>().AsSingle();
//     }
class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

}  // namespace engine
